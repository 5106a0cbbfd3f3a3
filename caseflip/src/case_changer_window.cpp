#include "case_changer_window.h"

#include <QButtonGroup>
#include <QClipboard>
#include <QGridLayout>
#include <QGroupBox>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QMimeData>
#include <QProcess>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>
#include <QVBoxLayout>
#include <optional>

#include "about_launcher.h"
#include "enter_presses_buttons.h"
#include "message_box.h"
#include "paste_key.h"
#include "paste_route.h"
#include "remote_desktop_portal.h"
#include "wayland_clipboard_watch.h"
#include "window_caption.h"
#include "window_frame.h"
#include "x11_clipboard_requests.h"

namespace {

const QString kCaptionRing = QStringLiteral("   Смена регистра букв")
                             + QStringLiteral(" в выделенном участке текста v. 2.0          ");
constexpr qsizetype kCaptionWidth = 23;
// How long a paste into a Wayland window waits, once the keyboard session is
// open, for the converted text to be served.
constexpr std::chrono::seconds kPasteWaitLimit{3};
const QString kNoWaylandClipboard = QStringLiteral("Автоматическая вставка в окна Wayland невозможна без программы "
                                                   "wl-copy (пакет wl-clipboard).");

// The text is asked for directly: asking first whether there is any would
// list the clipboard's formats, every image format Qt can read among them,
// at each watch step.
std::optional<QString> ClipboardText()
{
    QString text = QGuiApplication::clipboard()->text();
    if (text.isEmpty())
        return std::nullopt;
    return text;
}

template <typename Button>
Button* AddButton(QButtonGroup* group, int id, const QString& text, QWidget* parent)
{
    auto* button = new Button(text, parent);
    button->setObjectName(QStringLiteral("%1(%2)").arg(group->objectName()).arg(id));
    group->addButton(button, id);
    return button;
}

}  // namespace

CaseChangerWindow::CaseChangerWindow(QWidget* parent)
    : QWidget(parent, kvero::MainWindowFlags())
{
    setObjectName(QStringLiteral("Form1"));

    caseModeGroup_ = new QButtonGroup(this);
    caseModeGroup_->setObjectName(QStringLiteral("Option1"));
    auto* modes = new QVBoxLayout;
    const QString modeCaptions[] = {
        QStringLiteral("все строчные"), QStringLiteral("ВСЕ ПРОПИСНЫЕ"),
        QStringLiteral("Как в предложениях"), QStringLiteral("Начинать С Прописных"),
        QStringLiteral("иЗМЕНИТЬ РЕГИСТР")};
    for (int i = 0; i < 5; ++i)
        modes->addWidget(AddButton<QRadioButton>(caseModeGroup_, i, modeCaptions[i], this));
    caseModeGroup_->button(0)->setChecked(true);

    watchModeGroup_ = new QButtonGroup(this);
    watchModeGroup_->setObjectName(QStringLiteral("Option2"));
    auto* actions = new QVBoxLayout;
    for (int i = 0; i < 2; ++i) {
        auto* button = AddButton<QPushButton>(watchModeGroup_, i, i == 0 ? QStringLiteral("Авто") : QStringLiteral("Ручное"), this);
        button->setCheckable(true);
        actions->addWidget(button);
    }
    watchModeGroup_->button(0)->setChecked(true);
    convertButton_ = new QPushButton(QStringLiteral("Выполнить"), this);
    convertButton_->setObjectName(QStringLiteral("Command2"));
    convertButton_->setEnabled(false);
    auto* command3 = new QPushButton(QStringLiteral("Помощь"), this);
    command3->setObjectName(QStringLiteral("Command3"));
    new kvero::AboutLauncher(QStringLiteral("caseflip"), this, command3);
    actions->addWidget(convertButton_);
    actions->addWidget(command3);
    actions->addStretch();

    auto* frame = new QGroupBox(QStringLiteral("\"Вставить\" из Буфера обмена"), this);
    frame->setObjectName(QStringLiteral("Frame1"));
    pasteKeyGroup_ = new QButtonGroup(this);
    pasteKeyGroup_->setObjectName(QStringLiteral("Option3"));
    auto* keys = new QHBoxLayout(frame);
    const QString keyCaptions[] = {QStringLiteral("Ctrl + V"), QStringLiteral("Shift + Ins"),
                                   QStringLiteral("Ctrl + Ins")};
    for (int i = 0; i < 3; ++i)
        keys->addWidget(AddButton<QRadioButton>(pasteKeyGroup_, i, keyCaptions[i], frame));
    pasteKeyGroup_->button(0)->setChecked(true);

    auto* layout = new QGridLayout(this);
    layout->setSizeConstraint(QLayout::SetFixedSize);
    layout->setContentsMargins(12, 12, 12, 12);
    layout->addLayout(modes, 0, 0);
    layout->addLayout(actions, 0, 1);
    layout->addWidget(frame, 1, 0, 1, 2);

    // The focus sink: a tiny button in the corner that takes the keyboard
    // focus after every choice, so a paste key typed into this window does nothing.
    focusSink_ = new QPushButton(QStringLiteral("Command1"), this);
    focusSink_->setObjectName(QStringLiteral("Command1"));
    focusSink_->setGeometry(0, 0, 4, 4);
    focusSink_->raise();

    // Screen readers get the program's name, not the text that scrolls by.
    setAccessibleName(kCaptionRing.simplified());

    watchTimer_ = new QTimer(this);
    watchTimer_->setObjectName(QStringLiteral("Timer1"));
    watchTimer_->setInterval(1000);
    captionTimer_ = new QTimer(this);
    captionTimer_->setObjectName(QStringLiteral("Timer2"));
    captionTimer_->setInterval(150);

    const auto sinkFocus = [this] { focusSink_->setFocus(); };
    connect(caseModeGroup_, &QButtonGroup::buttonClicked, this, sinkFocus);
    connect(watchModeGroup_, &QButtonGroup::buttonClicked, this, sinkFocus);
    connect(pasteKeyGroup_, &QButtonGroup::buttonClicked, this, sinkFocus);
    connect(watchModeGroup_, &QButtonGroup::idToggled, this, &CaseChangerWindow::SwitchMode);
    connect(convertButton_, &QPushButton::clicked, this, &CaseChangerWindow::ConvertOnDemand);
    connect(watchTimer_, &QTimer::timeout, this, &CaseChangerWindow::WatchStep);
    connect(QGuiApplication::clipboard(), &QClipboard::changed, this, &CaseChangerWindow::NoteCopiedText);
    connect(captionTimer_, &QTimer::timeout, this, &CaseChangerWindow::ScrollCaption);
    watchTimer_->start();
    captionTimer_->start();

    clipboardRequests_ = new X11ClipboardRequests(this);
    pasteWait_ = new QTimer(this);
    pasteWait_->setInterval(50);
    connect(pasteWait_, &QTimer::timeout, this, &CaseChangerWindow::PasteWhenReady);
    portal_ = new RemoteDesktopPortal(this);
    connect(portal_, &RemoteDesktopPortal::unavailable, this, [this] {
        pasteWait_->stop();
        TellPasteUnavailable(QStringLiteral("Автоматическая вставка в окна Wayland невозможна: "
                                            "рабочий стол не дал доступа к вводу с клавиатуры."));
    }, Qt::QueuedConnection);  // told after the watch step has returned
    if (!qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY"))
        JoinWaylandSession();

    adjustSize();
    kvero::EnterPressesButtons(this);
    kvero::CentreOnScreen(this);
}

// A copied text is read as soon as it comes, and converted at the next watch
// step: the program that copied it may have ended by then, leaving the
// clipboard empty. Anything else copied meanwhile replaces it.
void CaseChangerWindow::NoteCopiedText(QClipboard::Mode mode)
{
    if (mode != QClipboard::Clipboard || !watchTimer_->isActive())
        return;
    const QMimeData* copied = QGuiApplication::clipboard()->mimeData();
    if (std::optional<QString> text = ClipboardText())
        copiedText_ = text;
    else if (copied && !copied->formats().isEmpty())
        copiedText_.reset();
}

// On a Wayland desktop: the compositor's clipboard watch and, on Xwayland,
// the keyboard session for the paste keys.
void CaseChangerWindow::JoinWaylandSession()
{
    waylandWatch_ = new WaylandClipboardWatch(this);
    if (QGuiApplication::platformName() == QLatin1String("wayland")) {
        // A native Wayland client sees the clipboard only while it has the
        // focus: without the compositor's watch it converts on demand only.
        connect(waylandWatch_, &WaylandClipboardWatch::ended, this, &CaseChangerWindow::TellWatchUnavailable,
                Qt::QueuedConnection);
    } else {
        // GNOME hands Wayland copies to Xwayland; elsewhere they need the watch.
        if (!qgetenv("XDG_CURRENT_DESKTOP").split(':').contains("GNOME"))
            connect(waylandWatch_, &WaylandClipboardWatch::missing, this, [this] {
                kvero::ShowMessage(this, QStringLiteral("      Копии, сделанные в программах Wayland, не видны без "
                                                        "программы wl-paste (пакет wl-clipboard): меняется только "
                                                        "текст, скопированный в программах X11     "));
            }, Qt::QueuedConnection);
        // On Xwayland the keyboard session is asked for at start, once the
        // window is shown: the permission dialog belongs to this window,
        // gives the focus back to it, and the first paste does not wait.
        QTimer::singleShot(0, this, [this] { portal_->Open(ParentWindow()); });
    }
}

CaseMode CaseChangerWindow::Mode() const
{
    return static_cast<CaseMode>(caseModeGroup_->checkedId());
}

void CaseChangerWindow::WatchStep()
{
    const std::optional<QString> text = WatchedText();
    if (!text || *text == lastResult_)
        return;  // no text, or converted already, or our own output
    lastResult_ = ConvertTextCase(*text, Mode());
    requestsBeforeSet_ = clipboardRequests_->Count();
    QGuiApplication::clipboard()->setText(lastResult_);
    Paste();
}

// The Wayland clipboard where the compositor lets it be watched, otherwise
// the clipboard of this program's own display, as it was when it last changed.
std::optional<QString> CaseChangerWindow::WatchedText()
{
    if (!waylandWatch_ || !waylandWatch_->Watching()) {
        if (std::optional<QString> copied = std::exchange(copiedText_, std::nullopt))
            return copied;
        return ClipboardText();
    }
    const QString text = waylandWatch_->Text();
    return text.isEmpty() ? std::nullopt : std::optional(text);
}

void CaseChangerWindow::Paste()
{
    const auto key = static_cast<PasteKey>(pasteKeyGroup_->checkedId());
    const bool waylandSession = !qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY");
    switch (ChoosePasteRoute(HasX11Display(), waylandSession, X11WindowInFront())) {
    case PasteRoute::XTest:
        if (SendPasteKey(key))
            return;
        break;
    case PasteRoute::Portal:
        PasteInWaylandWindow();
        return;
    case PasteRoute::None:
        break;
    }
    // Told after this step has returned, so no step runs inside another.
    QTimer::singleShot(0, this, [this] { TellPasteUnavailable(QStringLiteral("Автоматическая вставка невозможна без X11.")); });
}

// The window that the permission dialog belongs to, as the portal names it;
// a native Wayland window would need the compositor's export protocol.
QString CaseChangerWindow::ParentWindow()
{
    return HasX11Display() && isVisible() ? QStringLiteral("x11:%1").arg(winId(), 0, 16) : QString();
}

// The keys go out only when the keyboard session is open and the compositor
// serves the converted text to Wayland windows, or the window in front would
// paste what it was offered before; and only while a Wayland window is still
// in front, not the permission dialog or another window that came meanwhile.
void CaseChangerWindow::PasteInWaylandWindow()
{
    pendingKey_ = static_cast<PasteKey>(pasteKeyGroup_->checkedId());
    pasteAsked_ = std::chrono::steady_clock::now();
    portal_->Open(ParentWindow());
    if (waylandWatch_ && waylandWatch_->Watching())
        CopyOnWaylandSide();
    pasteWait_->start();
}

void CaseChangerWindow::PasteWhenReady()
{
    if (!portal_->IsOpen()) {
        pasteAsked_ = std::chrono::steady_clock::now();  // the user answers the dialog in their own time
        return;
    }
    if (HasX11Display() && X11WindowInFront()) {
        pasteWait_->stop();  // the window the text came from is no longer in front
    } else if (ConvertedTextServed()) {
        pasteWait_->stop();
        portal_->Type(pendingKey_);
    } else if (std::chrono::steady_clock::now() - pasteAsked_ > kPasteWaitLimit) {
        pasteWait_->stop();  // the text stays on the clipboard
    }
}

// Where the Wayland clipboard is watched, the watch shows the text itself;
// elsewhere (GNOME) the compositor asks this program's X11 clipboard for its
// formats when it takes a new text over.
bool CaseChangerWindow::ConvertedTextServed() const
{
    if (waylandWatch_ && waylandWatch_->Watching())
        return waylandWatch_->Text() == lastResult_;
    return clipboardRequests_->Count() > requestsBeforeSet_;
}

// Writes the converted text to the Wayland clipboard (wl-copy, through the
// compositor's data-control protocol, which needs no focus).
void CaseChangerWindow::CopyOnWaylandSide()
{
    auto* copy = new QProcess(this);
    copy->setStandardOutputFile(QProcess::nullDevice());
    copy->setStandardErrorFile(QProcess::nullDevice());
    const auto fail = [this] {
        pasteWait_->stop();
        TellPasteUnavailable(kNoWaylandClipboard);
    };
    connect(copy, &QProcess::finished, this, [copy, fail](int code, QProcess::ExitStatus status) {
        copy->deleteLater();
        if (status != QProcess::NormalExit || code != 0)
            fail();
    });
    connect(copy, &QProcess::errorOccurred, this, [copy, fail](QProcess::ProcessError error) {
        if (error == QProcess::FailedToStart) {
            copy->deleteLater();
            fail();
        }
    });
    copy->start(QStringLiteral("wl-copy"), {QStringLiteral("--type"), QStringLiteral("text/plain;charset=utf-8")});
    copy->write(lastResult_.toUtf8());
    copy->closeWriteChannel();
}

// Said once per run, whichever way the paste failed.
void CaseChangerWindow::TellPasteUnavailable(const QString& why)
{
    if (std::exchange(pasteUnavailableTold_, true))
        return;
    kvero::ShowMessage(this, QStringLiteral("      ") + why +
                                 QStringLiteral(" Преобразованный текст кладётся в Буфер обмена: вставьте его сами     "));
}

// A native Wayland client without the compositor's watch converts on demand only.
void CaseChangerWindow::TellWatchUnavailable()
{
    watchModeGroup_->button(1)->click();
    const QString why = qEnvironmentVariableIsSet("QT_QPA_PLATFORM")
        ? QStringLiteral("программа запущена как клиент Wayland (задана переменная QT_QPA_PLATFORM), а рабочий "
                         "стол не даёт таким программам следить за Буфером обмена. Запустите её без "
                         "QT_QPA_PLATFORM, через Xwayland, или скопируйте")
        : QStringLiteral("рабочий стол не даёт следить за Буфером обмена, а слоя совместимости X11 (Xwayland) "
                         "нет. Скопируйте");
    kvero::ShowMessage(this, QStringLiteral("      Автоматическое отслеживание Буфера обмена невозможно: ") + why +
                                 QStringLiteral(" текст и нажмите \"Выполнить\"     "));
}

void CaseChangerWindow::ConvertOnDemand()
{
    if (const std::optional<QString> text = ClipboardText()) {
        lastResult_ = ConvertTextCase(*text, Mode());
        QGuiApplication::clipboard()->setText(lastResult_);
    }
    focusSink_->setFocus();
}

void CaseChangerWindow::SwitchMode(int option, bool chosen)
{
    if (!chosen)
        return;
    const bool automatic = option == 0;
    convertButton_->setEnabled(!automatic);
    if (automatic)
        watchTimer_->start();
    else
        watchTimer_->stop();
    for (QAbstractButton* key : pasteKeyGroup_->buttons())
        key->setEnabled(automatic);
}

void CaseChangerWindow::ScrollCaption()
{
    QString shown = kCaptionRing.mid(captionOffset_, kCaptionWidth);
    shown += kCaptionRing.left(kCaptionWidth - shown.size());
    ShowCaption(*this, QStringLiteral("   ") + shown);
    captionOffset_ = (captionOffset_ + 1) % kCaptionRing.size();
}
