#pragma once

#include "core/Services.h"

#include <QDialog>

class ClassicLabel;
class ClickablePicture;
class Navigator;
class PasswordBox;
class QPushButton;
class QSvgRenderer;

// The password gate in front of the manager's console. Not modal: the clock stays
// usable behind it. One object for the whole run; closing hides it and forgets what
// was typed, while the Cancel picture only hides it and keeps the text.
class PassForm : public QDialog {
    Q_OBJECT
    friend struct PassFormLayout; // the table of controls fills the members below
public:
    static inline const QColor kGrey{128, 128, 128};

    PassForm(Services& services, Navigator& navigator, QWidget* parent = nullptr);

    // Shows the gate as the Cancel picture left it, brings it forward when it is shown,
    // and otherwise opens it fresh: an empty box, centred, the arrow pointer.
    void open() override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void reject() override;

private:
    void buildControls();

    void Command2_Click();
    void Image6_Click();
    void Image4_Click();
    // Hidden with the closing steps run: the next opening starts fresh.
    void closeGate();

    Services& m_services;
    Navigator& m_navigator;
    bool m_loaded = false;  // opened and not closed since; hidden after Cancel counts
    quint64 m_closings = 0; // a picture's pause stops short when the gate closed meanwhile
    QSvgRenderer* m_lamp = nullptr;

    ClassicLabel* Label1 = nullptr;
    PasswordBox* Passinput = nullptr;
    QPushButton* Command2 = nullptr;
    ClickablePicture* Image6 = nullptr;
    ClickablePicture* Image7 = nullptr;
    ClickablePicture* Image4 = nullptr;
    ClickablePicture* Image5 = nullptr;
};
