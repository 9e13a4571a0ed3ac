#include "LazySoundOutput.h"

#include "BuildInfo.h"

#include <QApplication>
#include <QCoreApplication>
#include <QDir>
#include <QLibrary>

namespace {

// What the module exports: its output, made as a child of parent.
using CreateOutput = SoundOutput *(*)(QObject *parent);
const char createOutputSymbol[] = "tallyra_create_sound_output";

} // namespace

LazySoundOutput::LazySoundOutput(QObject *parent)
    : LazySoundOutput(DefaultModulePath(), parent)
{}

LazySoundOutput::LazySoundOutput(const QString &modulePath, QObject *parent)
    : QObject(parent)
    , mModulePath(modulePath)
{}

QString LazySoundOutput::DefaultModulePath()
{
    return QDir::cleanPath(QDir(QCoreApplication::applicationDirPath())
                               .filePath(QString::fromLatin1(BuildInfo::ModulesRelativeToBin) +
                                         QStringLiteral("/tallyra-audio.so")));
}

void LazySoundOutput::Play(const QString &path, std::optional<qreal> volume)
{
    if (volume && *volume <= 0.0)
        return; // nothing would be heard
    if (SoundOutput *out = output())
        out->Play(path, volume);
}

void LazySoundOutput::Beep()
{
    QApplication::beep();
}

void LazySoundOutput::Prepare()
{
    if (SoundOutput *out = output())
        out->Prepare();
}

SoundOutput *LazySoundOutput::output()
{
    if (mTriedLoading)
        return mOutput;
    mTriedLoading = true;
    // The module stays loaded for the rest of the run (QLibrary never
    // unloads on destruction): its objects and code are in use until exit.
    QLibrary module(mModulePath);
    if (!module.load())
        return nullptr;
    const auto create = reinterpret_cast<CreateOutput>(module.resolve(createOutputSymbol));
    if (create)
        mOutput = create(this);
    return mOutput;
}
