#pragma once

#include "core/Services.h"

#include <QDialog>

class ClassicLabel;
class ClickablePicture;
class Navigator;
class PasswordBox;
class QPushButton;

// Sets, changes or removes the console password: stage 1 asks for the old one, stage 2
// (reached only with the old one right) for the new one. Not modal. One object for the
// whole run; closing hides it, empties both boxes and goes back to stage 1.
class setpassword : public QDialog {
    Q_OBJECT
    friend struct SetPasswordLayout; // the table of controls fills the members below
public:
    static inline const QColor kBoxText{64, 64, 64};
    static inline const QColor kWhite{255, 255, 255};
    static inline const QColor kLightGrey{224, 224, 224};

    setpassword(Services& services, Navigator& navigator, QWidget* parent = nullptr);

    // Opens the window centred in stage 1, or brings it forward in its stage when open.
    void open() override;

protected:
    void closeEvent(QCloseEvent* event) override;
    void reject() override;

private:
    void buildControls();

    void Command2_Click();
    void enter_Click();
    void Command1_Click();
    void showHelp();
    void showStage2();
    // Hidden with the closing steps run: both boxes empty, stage 1 again.
    void closeWindow();
    void say(const QString& text, BoxIcon icon = BoxIcon::None);

    Services& m_services;
    Navigator& m_navigator;

    ClassicLabel* Label2 = nullptr;
    PasswordBox* Text1 = nullptr;
    QPushButton* Command2 = nullptr;
    ClassicLabel* Label1 = nullptr;
    PasswordBox* Passinput = nullptr;
    QPushButton* enter = nullptr;
    QPushButton* Command1 = nullptr;
    ClassicLabel* Label3 = nullptr;
    ClickablePicture* Image1 = nullptr;
};
