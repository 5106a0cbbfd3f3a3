#pragma once
#include <QClipboard>
#include <QWidget>
#include <chrono>
#include <optional>

#include "convert_text_case.h"
#include "paste_key.h"

class QButtonGroup;
class RemoteDesktopPortal;
class QPushButton;
class QTimer;
class WaylandClipboardWatch;
class X11ClipboardRequests;

// The case changer's main window: converts every new clipboard text and
// pastes it back with the chosen key (automatic mode), or converts on
// demand (manual mode), while its caption scrolls.
class CaseChangerWindow : public QWidget {
    Q_OBJECT
public:
    explicit CaseChangerWindow(QWidget* parent = nullptr);

    // One look at the clipboard, run by Timer1 in automatic mode.
    void WatchStep();
    // One step of the running caption, run by Timer2.
    void ScrollCaption();

private:
    void NoteCopiedText(QClipboard::Mode mode);
    void JoinWaylandSession();
    void ConvertOnDemand();
    void SwitchMode(int option, bool chosen);
    std::optional<QString> WatchedText();
    void Paste();
    void CopyOnWaylandSide();
    QString ParentWindow();
    void PasteInWaylandWindow();
    void PasteWhenReady();
    bool ConvertedTextServed() const;
    void TellPasteUnavailable(const QString& why);
    void TellWatchUnavailable();
    CaseMode Mode() const;

    QButtonGroup* caseModeGroup_;
    QButtonGroup* watchModeGroup_;
    QButtonGroup* pasteKeyGroup_;
    QPushButton* focusSink_;
    QPushButton* convertButton_;
    QTimer* watchTimer_;
    QTimer* captionTimer_;
    RemoteDesktopPortal* portal_;
    WaylandClipboardWatch* waylandWatch_ = nullptr;
    X11ClipboardRequests* clipboardRequests_;
    QTimer* pasteWait_;  // runs while a paste into a Wayland window waits
    int requestsBeforeSet_ = 0;
    PasteKey pendingKey_ = PasteKey::CtrlV;
    std::chrono::steady_clock::time_point pasteAsked_;
    QString lastResult_;
    std::optional<QString> copiedText_;  // read when the clipboard last changed
    qsizetype captionOffset_ = 0;
    bool pasteUnavailableTold_ = false;
};
