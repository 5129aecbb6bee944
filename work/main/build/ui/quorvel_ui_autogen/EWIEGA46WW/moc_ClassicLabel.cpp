/****************************************************************************
** Meta object code from reading C++ file 'ClassicLabel.h'
**
** Created by: The Qt Meta Object Compiler version 68 (Qt 6.4.2)
**
** WARNING! All changes made in this file will be lost!
*****************************************************************************/

#include <memory>
#include "../../../../../../ui/ClassicLabel.h"
#include <QtGui/qtextcursor.h>
#include <QtCore/qmetatype.h>
#if !defined(Q_MOC_OUTPUT_REVISION)
#error "The header file 'ClassicLabel.h' doesn't include <QObject>."
#elif Q_MOC_OUTPUT_REVISION != 68
#error "This file was generated using the moc from 6.4.2. It"
#error "cannot be used with the include files from this version of Qt."
#error "(The moc has changed too much.)"
#endif

#ifndef Q_CONSTINIT
#define Q_CONSTINIT
#endif

// Holds the run-time type data of ClassicLabel, which has one signal, clicked, and one invokable
// method, click. The string and integer tables feed staticMetaObject, through which Qt finds
// members by name or number. Numbered calls pass from qt_metacall through QLabel's range to
// qt_static_metacall, while emitting the signal goes the other way, from clicked() into
// QMetaObject::activate. Both directions rely on clicked being number 0 and click number 1.
QT_BEGIN_MOC_NAMESPACE
QT_WARNING_PUSH
QT_WARNING_DISABLE_DEPRECATED
namespace {
struct qt_meta_stringdata_ClassicLabel_t {
    // Two entries per string, offset then length, for four strings.
    uint offsetsAndSizes[8];
    char stringdata0[13];
    char stringdata1[8];
    char stringdata2[1];
    char stringdata3[6];
};
// The character data follows the eight offsets, so "click" lies at 32 + 22 = 54 with 4-byte uints.
#define QT_MOC_LITERAL(ofs, len) \
    uint(sizeof(qt_meta_stringdata_ClassicLabel_t::offsetsAndSizes) + ofs), len 
Q_CONSTINIT static const qt_meta_stringdata_ClassicLabel_t qt_meta_stringdata_ClassicLabel = {
    {
        QT_MOC_LITERAL(0, 12),  // "ClassicLabel"
        QT_MOC_LITERAL(13, 7),  // "clicked"
        QT_MOC_LITERAL(21, 0),  // ""
        QT_MOC_LITERAL(22, 5)   // "click"
    },
    "ClassicLabel",
    "clicked",
    "",
    "click"
};
#undef QT_MOC_LITERAL
} // unnamed namespace

// Signals come before other methods, and signalCount says how many of the leading rows are
// signals: here the first of two. The rows take indices 14 to 25, so their parameter entries are
// 26 and 27.
Q_CONSTINIT static const uint qt_meta_data_ClassicLabel[] = {

 // content:
      10,       // revision
       0,       // classname
       0,    0, // classinfo
       2,   14, // methods
       0,    0, // properties
       0,    0, // enums/sets
       0,    0, // constructors
       0,       // flags
       1,       // signalCount

 // signals: name, argc, parameters, tag, flags, initial metatype offsets
       1,    0,   26,    2, 0x06,    1 /* Public */,

 // methods: name, argc, parameters, tag, flags, initial metatype offsets
       3,    0,   27,    2, 0x02,    2 /* Public */,

 // signals: parameters
    QMetaType::Void,

 // methods: parameters
    QMetaType::Void,

       0        // eod
};

Q_CONSTINIT const QMetaObject ClassicLabel::staticMetaObject = { {
    QMetaObject::SuperData::link<QLabel::staticMetaObject>(),
    qt_meta_stringdata_ClassicLabel.offsetsAndSizes,
    qt_meta_data_ClassicLabel,
    qt_static_metacall,
    nullptr,
    qt_incomplete_metaTypeArray<qt_meta_stringdata_ClassicLabel_t,
        // Q_OBJECT / Q_GADGET
        QtPrivate::TypeAndForceComplete<ClassicLabel, std::true_type>,
        // method 'clicked'
        QtPrivate::TypeAndForceComplete<void, std::false_type>,
        // method 'click'
        QtPrivate::TypeAndForceComplete<void, std::false_type>
    >,
    nullptr
} };

// Serves two requests: running a member by its number, and finding the number of a signal from its
// member pointer. The second is what a connect() written with &ClassicLabel::clicked depends on.
void ClassicLabel::qt_static_metacall(QObject *_o, QMetaObject::Call _c, int _id, void **_a)
{
    if (_c == QMetaObject::InvokeMetaMethod) {
        auto *_t = static_cast<ClassicLabel *>(_o);
        (void)_t;
        switch (_id) {
        case 0: _t->clicked(); break;
        case 1: _t->click(); break;
        default: ;
        }
    } else if (_c == QMetaObject::IndexOfMethod) {
        int *result = reinterpret_cast<int *>(_a[0]);
        {
            using _t = void (ClassicLabel::*)();
            // _a[1] points to the member pointer being looked for and _a[0] to the place for the
            // answer. Without a match the answer is left untouched; click is not compared, as it
            // is no signal.
            if (_t _q_method = &ClassicLabel::clicked; *reinterpret_cast<_t *>(_a[1]) == _q_method) {
                *result = 0;
                return;
            }
        }
    }
    (void)_a;
}

const QMetaObject *ClassicLabel::metaObject() const
{
    return QObject::d_ptr->metaObject ? QObject::d_ptr->dynamicMetaObject() : &staticMetaObject;
}

void *ClassicLabel::qt_metacast(const char *_clname)
{
    if (!_clname) return nullptr;
    // Classes are matched by name, so a cast to "ClassicLabel" ends here and other names climb to
    // QLabel. A null name gives null.
    if (!strcmp(_clname, qt_meta_stringdata_ClassicLabel.stringdata0))
        return static_cast<void*>(this);
    return QLabel::qt_metacast(_clname);
}

int ClassicLabel::qt_metacall(QMetaObject::Call _c, int _id, void **_a)
{
    _id = QLabel::qt_metacall(_c, _id, _a);
    if (_id < 0)
        return _id;
    if (_c == QMetaObject::InvokeMetaMethod) {
        if (_id < 2)
            qt_static_metacall(this, _c, _id, _a);
        // Runs even when the number was too high for this class, so that a subclass gets it
        // counted from its own first member: 2 becomes 0.
        _id -= 2;
    } else if (_c == QMetaObject::RegisterMethodArgumentMetaType) {
        // With no arguments on either member, there is no type to register and an invalid
        // QMetaType is stored.
        if (_id < 2)
            *reinterpret_cast<QMetaType *>(_a[0]) = QMetaType();
        _id -= 2;
    }
    return _id;
}

// SIGNAL 0
void ClassicLabel::clicked()
{
    // The 0 is the signal's number within this class, not counting the base classes' signals. No
    // argument array is needed, as the signal carries none and returns nothing. Directly connected
    // slots have run by the time this returns.
    QMetaObject::activate(this, &staticMetaObject, 0, nullptr);
}
QT_WARNING_POP
QT_END_MOC_NAMESPACE
