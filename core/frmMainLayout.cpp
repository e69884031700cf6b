// The window as designed: every control at its place in twips, with its
// captions, start texts, tool tips and tab order.
#include "core/AppInfo.h"
#include "frmMain.h"
#include "platform/FileIcon.h"

#include <QFont>
#include <QFontDatabase>
#include <QFrame>
#include <QIcon>
#include <QResource>

using forms::TwipsRect;

namespace {

// Registers the cut as it lies in the program's resources, without a copy.
bool RegisterCaptionFont() {
    const QResource cut(QStringLiteral(":/tintwell/fonts/TintwellCaptions.otf"));
    if (!cut.isValid() || cut.compressionAlgorithm() != QResource::NoCompression) {
        return false;
    }
    const QByteArray data =
        QByteArray::fromRawData(reinterpret_cast<const char*>(cut.data()), cut.size());
    return QFontDatabase::addApplicationFontFromData(data) >= 0;
}

// The ring of hues, from 16 to 128 pixels, so a title bar or task bar at
// display scale 2 still gets a crisp one; each size is read when the window
// system asks for it. The 256-pixel size stays with the installed icon theme,
// which docks read through the desktop entry: handing it to every window cost
// close to a mebibyte at start-up.
QIcon WindowIcon() {
    std::vector<std::pair<QSize, QString>> files;
    for (const int size : {16, 32, 48, 64, 128}) {
        files.emplace_back(QSize(size, size),
                           QStringLiteral(":/tintwell/icons/tintwell-%1.png").arg(size));
    }
    return forms::FileIcon(std::move(files));
}

forms::TextBox* MakeField(QWidget* parent, const QString& name, const QString& text, int maxLength,
                          Qt::Alignment alignment, QRect place) {
    auto* field = new forms::TextBox(parent);
    field->setObjectName(name);
    field->setMaxLength(maxLength);
    field->setAlignment(alignment | Qt::AlignVCenter);
    field->setGeometry(place);
    field->setText(text);
    return field;
}

forms::Label* MakeLabel(QWidget* parent, const QString& name, const QString& caption, QRect place) {
    auto* label = new forms::Label(caption, parent);
    label->setObjectName(name);
    label->setGeometry(place);
    return label;
}

forms::PictureBox* MakePicture(QWidget* parent, const QString& name, QRect place) {
    auto* picture = new forms::PictureBox(parent);
    picture->setObjectName(name);
    picture->setGeometry(place);
    return picture;
}

} // namespace

// Noto Sans CJK at this size fits every caption in its designed box. The
// window carries the glyphs it can show, cut from the installed face with
// their outlines and hints (scripts/make-caption-font.py): loading the
// installed collection cost more start-up time and memory than the rest of
// the window's text. Any other character falls back through fontconfig as
// before (Japanese to the installed face).
QFont frmMain::WindowFont() {
    // Application fonts belong to the process: the cut is registered once.
    static const bool cutRegistered = RegisterCaptionFont();
    QFont font(cutRegistered ? QStringLiteral("Tintwell Captions")
                             : QStringLiteral("Noto Sans CJK JP"));
    font.setPointSizeF(8.5);
    return font;
}

void frmMain::CreateControls() {
    setObjectName(QStringLiteral("frmMain"));
    setWindowTitle(QStringLiteral("カラー"));
    setWindowIconAfterFirstFrame(WindowIcon);
    setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                   Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint);
    setFont(WindowFont());
    resize(TwipsRect(0, 0, 5670, 4095).size());
    // The design places the window here; the windowing system may move it.
    move(TwipsRect(1980, 1920, 0, 0).topLeft());

    CreatePictureBoxes();
    CreateChannelControls();
    CreateInfoControls();
    SetTabOrder();
}

void frmMain::CreateChannelControls() {
    static constexpr std::array<const char*, 3> captions{"R", "G", "B"};
    for (Integer index = 0; index < 3; ++index) {
        const int top = 120 + 360 * index;
        const QString suffix = QStringLiteral("(%1)").arg(index);
        optColor[index] = new forms::OptionButton(QString::fromLatin1(captions[index]), this);
        optColor[index]->setObjectName(QStringLiteral("optColor") + suffix);
        optColor[index]->setGeometry(TwipsRect(4275, top, 495, 255));
        txtColor[index] = MakeField(this, QStringLiteral("txtColor") + suffix, QStringLiteral("0"),
                                    3, Qt::AlignRight, TwipsRect(4800, top, 495, 270));
        txtColor[index]->setPlainKeyEntry(Qt::ImhDigitsOnly);
    }
    lblLuminence = MakeLabel(this, QStringLiteral("lblLuminence"), QStringLiteral("輝度"),
                             TwipsRect(4320, 1250, 495, 255));
    txtLuminence = MakeField(this, QStringLiteral("txtLuminence"), QStringLiteral("0"), 3,
                             Qt::AlignRight, TwipsRect(4800, 1200, 495, 270));
    txtLuminence->setLocked(true);
    lbl16 = MakeLabel(this, QStringLiteral("lbl16"), QStringLiteral("16進数表記(#)"),
                      TwipsRect(4245, 1560, 1215, 255));
    txtHex = MakeField(this, QStringLiteral("txtHex"), QStringLiteral("000000"), 6,
                       Qt::AlignHCenter, TwipsRect(4320, 1800, 975, 270));
    txtHex->setPlainKeyEntry(Qt::ImhLatinOnly | Qt::ImhPreferLatin);
}

void frmMain::CreatePictureBoxes() {
    picColorMap = MakePicture(this, QStringLiteral("picColorMap"), TwipsRect(120, 120, 3135, 3135));
    const forms::Long windowBackground = forms::PackedColour(palette().color(QPalette::Base));
    const forms::Long windowText = forms::PackedColour(palette().color(QPalette::Text));
    picColorMap->setBackColor(windowBackground);
    picColorMap->setForeColor(windowText);
    picColorMap->setToolTip(QStringLiteral("ピックアップしたい色付近をクリックしてください。"));
    SetMapCursor();

    // The off-screen twin of the map: same size, beyond the client area, never shown.
    picColorMapBack =
        MakePicture(this, QStringLiteral("picColorMapBack"), TwipsRect(5760, 120, 3135, 3135));
    picColorMapBack->setBackColor(windowBackground);
    picColorMapBack->setForeColor(windowText);
    picColorMapBack->setScaleMode(forms::vbPixels);
    picColorMapBack->hide();

    // The pointer strip frames the bar, which stands in front of it.
    picSlidePointer =
        MakePicture(this, QStringLiteral("picSlidePointer"), TwipsRect(3350, 0, 650, 3375));
    picOneColor = MakePicture(this, QStringLiteral("picOneColor"), TwipsRect(3480, 120, 375, 3150));
    picOneColor->setToolTip(QStringLiteral("ラジオボタンで選択している色の階層を指定"));
    picOneColor->raise();

    // The swatch has the default single border: a sunken frame around the picture.
    auto* swatchFrame = new QFrame(this);
    swatchFrame->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    swatchFrame->setLineWidth(2);
    swatchFrame->setGeometry(TwipsRect(4320, 2160, 975, 495));
    picSelectColor =
        MakePicture(swatchFrame, QStringLiteral("picSelectColor"), swatchFrame->contentsRect());
}

void frmMain::CreateInfoControls() {
    cmdAbout = new forms::CommandButton(QStringLiteral("カラー詳細"), this);
    cmdAbout->setObjectName(QStringLiteral("cmdAbout"));
    cmdAbout->setGeometry(TwipsRect(4080, 2880, 1455, 375));
    cmdAbout->setEnabled(false);

    fraPreference = new forms::Frame(QStringLiteral("設定"), this);
    fraPreference->setObjectName(QStringLiteral("fraPreference"));
    fraPreference->setGeometry(TwipsRect(120, 3360, 2775, 615));
    chkWebSafe = new forms::CheckBox(QStringLiteral("ウェブセーフカラーの利用"), fraPreference);
    chkWebSafe->setObjectName(QStringLiteral("chkWebSafe"));
    chkWebSafe->setGeometry(TwipsRect(240, 240, 2415, 255));

    lblAppTitle =
        MakeLabel(this, QStringLiteral("lblAppTitle"), QString(), TwipsRect(3480, 3600, 2055, 255));
    lblCopyRight =
        MakeLabel(this, QStringLiteral("lblCopyRight"), QString::fromUtf8(appinfo::CopyrightNotice),
                  TwipsRect(3480, 3840, 2055, 255));
}

void frmMain::SetTabOrder() {
    setTabOrderByIndex(
        {{0, optColor[0]},      {1, txtColor[0]},   {2, optColor[1]},    {3, txtColor[1]},
         {4, optColor[2]},      {5, txtColor[2]},   {6, txtHex},         {7, chkWebSafe},
         {8, picSelectColor},   {9, lbl16},         {10, fraPreference}, {11, picOneColor},
         {12, picSlidePointer}, {13, txtLuminence}, {14, lblLuminence},  {15, picColorMap},
         {16, picColorMapBack}, {17, cmdAbout},     {18, lblCopyRight},  {19, lblAppTitle}});
}
