/*
 * Fills a DecisionListModel once through SetRows, installs it as a QComboBox's model, and then
 * drives the box's own remove, add, insert and clear calls. After each step it checks that every
 * row's text still travels with its 64-bit item data. The rows helper flattens the box into
 * "text=id" strings in row order, so a single comparison checks names, ids and order together.
 */
#include "TestMain.h"

#include "ui/main/DecisionListModel.h"

#include <QComboBox>

// The selector's own model has to answer every way a combo box edits its
// items, not only the one-go fill the main window uses.
class TestDecisionListModel : public QObject
{
    Q_OBJECT

private:
    // Reads the data back with toLongLong, so ids wider than 32 bits compare whole.
    static QStringList rows(const QComboBox &box)
    {
        QStringList texts;
        for (int row = 0; row < box.count(); ++row)
            texts << box.itemText(row) + QLatin1Char('=') +
                         QString::number(box.itemData(row).toLongLong());
        return texts;
    }

private Q_SLOTS:
    void comboBoxEditsKeepNamesWithTheirIds()
    {
        QComboBox box;
        auto *model = new DecisionListModel(&box);
        box.setModel(model);
        model->SetRows({"A", "B", "C"}, {1, 2, 3});
        box.setCurrentIndex(2);
        QCOMPARE(box.currentText(), QString("C"));
        QCOMPARE(box.currentData().toLongLong(), 3);

        box.removeItem(0);
        QCOMPARE(rows(box), (QStringList{"B=2", "C=3"}));
        // Removing row 0 moves the current row from index 2 to 1, and it must still be "C".
        QCOMPARE(box.currentText(), QString("C"));

        // 1 << 40 is 1099511627776, which does not fit in 32 bits, so the expected
        // "D=1099511627776" holds only if the model keeps the full 64-bit value.
        box.addItem("D", qint64(1) << 40);
        box.insertItem(0, "E", 5);
        QCOMPARE(rows(box), (QStringList{"E=5", "B=2", "C=3", "D=1099511627776"}));
        QCOMPARE(box.findText("D"), 3);
        QCOMPARE(box.findData(2), 1);

        box.clear();
        QCOMPARE(box.count(), 0);
        QCOMPARE(box.currentIndex(), -1);
        QVERIFY(box.currentData().isNull());
    }
};

TALLYRA_TEST_MAIN(TestDecisionListModel)
#include "tst_DecisionListModel.moc"
