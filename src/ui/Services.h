#pragma once

class SoundPlayer;
class UrlOpener;
class PreviewLauncher;
class LoginItems;
class SystemTray;

// The platform services the windows use, handed down from the application
// object (real ones) or from a test (fakes). The windows never create their
// own, so every test can see what would have been played, opened or written.
struct Services
{
    SoundPlayer &sound;
    UrlOpener &urls;
    PreviewLauncher &preview;
    LoginItems &loginItems;
    SystemTray &tray;
};
