#pragma once

#include <QWidget>

class DataCommands;
class MainWindow;
class QLabel;
class QPushButton;
class QStackedWidget;
class VerdictChart;

// View > Verdict History…: how the selected decision's verdict moved over
// the days, as a chart that can be saved as a PNG picture. The window stays
// open beside the main window and follows its selection; with fewer than two
// days of history it says so in words instead of showing an empty chart.
class VerdictHistoryWindow : public QWidget
{
    Q_OBJECT

public:
    // The PNG's size in pixels: twice a typical window's chart, sharp when
    // printed or shown on a dense screen.
    static constexpr int PngWidth = 1600;
    static constexpr int PngHeight = 800;

    // The days and the file to write come from the data commands: the chart
    // is the one the PDF export prints, and the PNG's dialog starts where the
    // other exports' did.
    VerdictHistoryWindow(MainWindow &window, DataCommands &commands, QWidget *parent = nullptr);

    // Shows the window in front, for the decision selected now.
    void ShowForSelection();
    // Reads the days of the decision shown again (after its history changed).
    void Refresh();

    // Writes the chart shown as a PNG file, atomically; false (after a
    // message) when it failed or there is no chart.
    bool ExportPngTo(const QString &path);

    QLabel *lblNoChart = nullptr;
    VerdictChart *Chart = nullptr;
    QPushButton *btnExport = nullptr;
    QPushButton *btnClose = nullptr;

private:
    void followSelection();
    void btnExport_Action();

    MainWindow &mWindow;
    DataCommands &mData;
    QStackedWidget *mStack = nullptr;
    qint64 mId = -1;
    QString mName;
};
