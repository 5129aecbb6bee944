#pragma once

#include "core/Services.h"

#include <QDialog>

class ClassicLabel;
class PasswordBox;
class QPushButton;

// The console password asked before the hours are shown, checked as the console's gate
// checks it. One answer: the right password passes, a wrong one is told in a box and
// refused, and so is a settings file that cannot be read; Cancel, Esc and closing refuse
// without a box.
class HoursGate : public QDialog {
    Q_OBJECT
    friend struct HoursGateLayout; // the table of controls fills the members below
public:
    // The status a refusal ends the program with.
    static constexpr int kRefused = 1;
    static constexpr int kUnreadable = 2;

    explicit HoursGate(Services& services, QWidget* parent = nullptr);

    // Shown empty, centred, with the keyboard in the password box.
    void open() override;

    // The box a settings file that cannot be read gets, here and before the gate opens.
    static void sayUnreadable(Services& services, const QString& reason);

Q_SIGNALS:
    void passed();
    void refused(int status);

protected:
    void closeEvent(QCloseEvent* event) override;
    void reject() override;

private:
    void OpenButton_Click();
    void refuse(int status);

    Services& m_services;
    bool m_answered = false;

    ClassicLabel* Label1 = nullptr;
    PasswordBox* Passinput = nullptr;
    QPushButton* OpenButton = nullptr;
    QPushButton* CancelButton = nullptr;
};
