#pragma once

#include "ui/ClassicLabel.h"
#include "ui/ClickablePicture.h"

#include <QAction>
#include <QCheckBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QString>

#include <array>
#include <cstddef>
#include <type_traits>

class QMenu;

// A window's controls as one table of rows: which member of the window a control goes
// into, its object name, its kind, its rectangle in twips, its caption and its font.
// build() makes every control of a table in row order (so the table is also the
// stacking order and the default Tab order), names, captions and places it, and sets
// the member; place() puts every control back where the table says. A member is given
// as a pointer to it (`bind<&Window::member>`), never found again by its name.
namespace ControlTable {

enum class Kind {
    Area,       // a bare QWidget, such as a background to catch the pointer
    Label,      // ClassicLabel, text at the top, centred
    LeftLabel,  // ClassicLabel, text at the top, from the left
    Line,       // ClassicLabel drawn as a rule (see Rect)
    Picture,    // ClickablePicture with the row's picture stretched over it
    TextBox,    // QLineEdit, or a box of ours derived from it
    Button,     // QPushButton
    CheckBox,   // QCheckBox
    TextEdit,   // QPlainTextEdit
    FlatIcon,   // a picture box of ours holding an icon at its own size: a flat border
    SunkenIcon, // the same with a sunken border
};

// Left, top, width and height in twips. A Line runs along its top edge from `left` for
// `width`; its `height` is its thickness in pixels, so a rule is as thick on every screen.
struct Rect {
    int left = 0;
    int top = 0;
    int width = 0;
    int height = 0;
};

// A face as ClassicFonts makes it; no family keeps the font the control gets from its window.
struct Font {
    const char* family = nullptr;
    double points = 0;
    bool bold = false;
    bool italic = false;
    bool underline = false;
};

// A row without its member: what the builder needs to make and dress a control.
struct Control {
    const char* name;
    Kind kind;
    Rect at;
    const char* caption;
    Font font;
    const char* picture;
    const char* accessibleName;
};

// How a control of type T is made. Qt's own types are made bare and named afterwards;
// ours take their object name first and, for a picture, the picture next. A type that
// needs more specializes this next to its window's table.
template <class T> struct Maker {
    static T* make(const Control& row, QWidget* parent) {
        const QString name = QString::fromLatin1(row.name);
        if constexpr (std::is_same_v<T, QLineEdit> || std::is_same_v<T, QPushButton> || std::is_same_v<T, QCheckBox> ||
                      std::is_same_v<T, QPlainTextEdit> || std::is_same_v<T, QWidget>) {
            auto* control = new T(parent);
            control->setObjectName(name);
            return control;
        } else if constexpr (std::is_base_of_v<ClickablePicture, T>) {
            return new T(name, row.picture ? QString::fromLatin1(row.picture) : QString(), parent);
        } else {
            return new T(name, parent);
        }
    }
};

// Which kinds a member of type T can hold, as a bit per Kind.
template <class T> constexpr unsigned kindsFor() {
    const auto bit = [](Kind k) { return 1u << unsigned(k); };
    unsigned kinds = 0;
    if constexpr (std::is_same_v<T, QWidget>)
        kinds |= bit(Kind::Area);
    if constexpr (std::is_base_of_v<ClassicLabel, T>)
        kinds |= bit(Kind::Label) | bit(Kind::LeftLabel) | bit(Kind::Line);
    if constexpr (std::is_base_of_v<ClickablePicture, T>) {
        kinds |= bit(Kind::Picture);
        // An icon box is a picture box of a type of its own, with its own Maker.
        if constexpr (!std::is_same_v<T, ClickablePicture>)
            kinds |= bit(Kind::FlatIcon) | bit(Kind::SunkenIcon);
    }
    if constexpr (std::is_base_of_v<QLineEdit, T>)
        kinds |= bit(Kind::TextBox);
    if constexpr (std::is_base_of_v<QPushButton, T>)
        kinds |= bit(Kind::Button);
    if constexpr (std::is_base_of_v<QCheckBox, T>)
        kinds |= bit(Kind::CheckBox);
    if constexpr (std::is_base_of_v<QPlainTextEdit, T>)
        kinds |= bit(Kind::TextEdit);
    return kinds;
}

namespace detail {

template <class M> struct MemberOf;
template <class W, class T> struct MemberOf<T * W::*> {
    using Window = W;
    using Type = T;
    static constexpr std::size_t size = 1;
};
template <class W, class T, std::size_t N> struct MemberOf<std::array<T*, N> W::*> {
    using Window = W;
    using Type = T;
    static constexpr std::size_t size = N;
};

template <auto M, std::size_t I> auto& slot(typename MemberOf<decltype(M)>::Window& window) {
    if constexpr (std::is_pointer_v<std::remove_reference_t<decltype(window.*M)>>)
        return window.*M;
    else
        return (window.*M)[I];
}

} // namespace detail

// A member of `Window` that holds a widget (Base QWidget) or a menu item (Base QAction):
// how it is made, set and read back.
template <class Window, class Base> struct Binding {
    Base* (*make)(const Control& row, QWidget* parent) = nullptr;
    void (*set)(Window& window, Base* made) = nullptr;
    Base* (*get)(Window& window) = nullptr;
    unsigned kinds = 0;
};

template <auto M, std::size_t I = 0> constexpr auto makeBinding() {
    using Info = detail::MemberOf<decltype(M)>;
    using W = typename Info::Window;
    using T = typename Info::Type;
    static_assert(I < Info::size, "the index runs past the member's array");
    using Base = std::conditional_t<std::is_base_of_v<QWidget, T>, QWidget, QAction>;
    Binding<W, Base> b;
    if constexpr (std::is_same_v<Base, QWidget>)
        b.make = [](const Control& row, QWidget* parent) -> QWidget* { return Maker<T>::make(row, parent); };
    b.set = [](W& window, Base* made) { detail::slot<M, I>(window) = static_cast<T*>(made); };
    b.get = [](W& window) -> Base* { return detail::slot<M, I>(window); };
    b.kinds = kindsFor<T>();
    return b;
}

// `bind<&Window::member>`, or `bind<&Window::array, index>` for one of an array of them.
template <auto M, std::size_t I = 0> inline constexpr auto bind = makeBinding<M, I>();

template <class Window> struct Row {
    Binding<Window, QWidget> member;
    const char* name;
    Kind kind;
    Rect at;
    const char* caption = nullptr;
    Font font = {};
    const char* picture = nullptr;        // the SVG resource of a picture or an icon
    const char* accessibleName = nullptr; // where the caption does not say what it is for

    constexpr Control control() const { return {name, kind, at, caption, font, picture, accessibleName}; }
};

// A text that belongs to one control of the window, such as its hover help.
template <class Window> struct TextRow {
    Binding<Window, QWidget> member;
    const char* text;
};

// An item of a window's menu, in the order of the menu.
template <class Window> struct MenuRow {
    Binding<Window, QAction> member;
    const char* name;
    const char* caption;
};

// What every window's layout table derives from, for its row types and `bind` by their
// short names.
template <class Window> struct TableOf {
    using Kind = ControlTable::Kind;
    using Row = ControlTable::Row<Window>;
    using Menu = ControlTable::MenuRow<Window>;
    using Help = ControlTable::TextRow<Window>;
    template <auto M, std::size_t I = 0> static constexpr auto bind = ControlTable::bind<M, I>;
};

namespace detail {

constexpr bool sameText(const char* a, const char* b) {
    while (*a && *a == *b)
        ++a, ++b;
    return *a == *b;
}

} // namespace detail

// What the compiler can check of a table: every row fills a member that can hold its
// kind, has a name, and neither the member nor the name comes twice.
template <class Window, std::size_t N> constexpr bool wellFormed(const std::array<Row<Window>, N>& rows) {
    for (std::size_t i = 0; i < N; ++i) {
        const Row<Window>& r = rows[i];
        if (!r.member.set || !r.name || !*r.name || !(r.member.kinds & (1u << unsigned(r.kind))))
            return false;
        for (std::size_t j = 0; j < i; ++j) {
            if (rows[j].member.set == r.member.set || detail::sameText(rows[j].name, r.name))
                return false;
        }
    }
    return true;
}

template <class Window, std::size_t N> constexpr bool wellFormed(const std::array<MenuRow<Window>, N>& rows) {
    for (std::size_t i = 0; i < N; ++i) {
        if (!rows[i].member.set || !rows[i].name || !*rows[i].name || !rows[i].caption)
            return false;
        for (std::size_t j = 0; j < i; ++j) {
            if (rows[j].member.set == rows[i].member.set || detail::sameText(rows[j].name, rows[i].name))
                return false;
        }
    }
    return true;
}

// The caption, font, accessible name and place of one control just made.
void dress(QWidget* control, const Control& row);
// Puts the control where the row says.
void place(QWidget* control, const Control& row);
QAction* addItem(QMenu* menu, const char* name, const char* caption);

template <class Window, std::size_t N>
void build(Window& window, QWidget* parent, const std::array<Row<Window>, N>& rows) {
    for (const Row<Window>& row : rows) {
        const Control c = row.control();
        QWidget* control = row.member.make(c, parent);
        dress(control, c);
        row.member.set(window, control);
    }
}

template <class Window, std::size_t N> void place(Window& window, const std::array<Row<Window>, N>& rows) {
    for (const Row<Window>& row : rows)
        place(row.member.get(window), row.control());
}

template <class Window, std::size_t N>
void build(Window& window, QMenu* menu, const std::array<MenuRow<Window>, N>& rows) {
    for (const MenuRow<Window>& row : rows)
        row.member.set(window, addItem(menu, row.name, row.caption));
}

} // namespace ControlTable
