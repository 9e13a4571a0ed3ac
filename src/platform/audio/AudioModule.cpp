// The entry point of the sound module: LazySoundOutput loads this shared
// object on the first sound that is heard and asks it for its output.
#include "AudioSinkOutput.h"

#include <QtGlobal>

extern "C" Q_DECL_EXPORT SoundOutput *tallyra_create_sound_output(QObject *parent)
{
    // Owned by parent, like any QObject child.
    return new AudioSinkOutput(parent);
}
