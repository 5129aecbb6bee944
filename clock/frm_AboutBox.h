#pragma once

#include "core/Services.h"

#include <QDialog>

class ClassicLabel;
class ClickablePicture;
class QPushButton;

// The About window: the author's picture, the program's name and an OK button. Not
// modal, so the clock stays usable beside it. One object for the whole run; closing
// only hides it, and open() shows it again.
class frm_AboutBox : public QDialog {
    Q_OBJECT
    friend struct AboutLayout; // the table of controls fills the members below
public:
    static inline const QColor kBackground{128, 128, 255};
    static inline const QColor kButtonFace{192, 192, 255};
    static inline const QColor kWhite{255, 255, 255};

    // Shown when the settings hold no introduction of their own.
    static const QString kDefaultIntroduction;

    explicit frm_AboutBox(Services& services, QWidget* parent = nullptr);

    // Centred on the screen, brought to the front, the pointer back to the arrow.
    void open() override;

public Q_SLOTS:
    void Image1_Click();
    void btn_OK_Click();

private:
    void buildControls();

    Services& m_services;

    ClickablePicture* Image1 = nullptr;
    ClassicLabel* Label1 = nullptr;
    ClassicLabel* lin_Divider = nullptr;
    QPushButton* btn_OK = nullptr;
    ClassicLabel* lbl_Program = nullptr;
    ClassicLabel* lbl_Title = nullptr;
};
