/****************************************************************************
** Meta object code from reading C++ file 'frm_AboutBox.h'
**
** Created by: The Qt Meta Object Compiler version 68 (Qt 6.4.2)
**
** WARNING! All changes made in this file will be lost!
*****************************************************************************/

#include <memory>
#include "../../../../../../clock/frm_AboutBox.h"
#include <QtCore/qmetatype.h>
#if !defined(Q_MOC_OUTPUT_REVISION)
#error "The header file 'frm_AboutBox.h' doesn't include <QObject>."
#elif Q_MOC_OUTPUT_REVISION != 68
#error "This file was generated using the moc from 6.4.2. It"
#error "cannot be used with the include files from this version of Qt."
#error "(The moc has changed too much.)"
#endif

#ifndef Q_CONSTINIT
#define Q_CONSTINIT
#endif

// Gives frm_AboutBox its run-time type data: a string table, an integer table that describes the
// two slots by index into those strings, and the meta object that joins both to the dispatcher. A
// call by number enters qt_metacall, which lets QDialog take its own range first, and ends in
// qt_static_metacall, which runs the slot. The slot numbers must agree in the table, the switch
// and the counts, so a change to the slots needs a new moc run.
QT_BEGIN_MOC_NAMESPACE
QT_WARNING_PUSH
QT_WARNING_DISABLE_DEPRECATED
namespace {
struct qt_meta_stringdata_frm_AboutBox_t {
    uint offsetsAndSizes[8];
    char stringdata0[13];
    char stringdata1[13];
    char stringdata2[1];
    char stringdata3[13];
};
// Offsets count from the start of the struct, so the size of the offset array is added: with
// 4-byte uints, "Image1_Click" lies at 32 + 13 = 45. The length leaves out the closing zero, hence
// 12 for a char[13].
#define QT_MOC_LITERAL(ofs, len) \
    uint(sizeof(qt_meta_stringdata_frm_AboutBox_t::offsetsAndSizes) + ofs), len 
Q_CONSTINIT static const qt_meta_stringdata_frm_AboutBox_t qt_meta_stringdata_frm_AboutBox = {
    {
        QT_MOC_LITERAL(0, 12),  // "frm_AboutBox"
        QT_MOC_LITERAL(13, 12),  // "Image1_Click"
        QT_MOC_LITERAL(26, 0),  // ""
        QT_MOC_LITERAL(27, 12)   // "btn_OK_Click"
    },
    "frm_AboutBox",
    "Image1_Click",
    "",
    "btn_OK_Click"
};
#undef QT_MOC_LITERAL
} // unnamed namespace

// The header fills indices 0 to 13, so the methods start at 14. Two rows of six values end at 25,
// which puts the slots' parameter entries at 26 and 27.
Q_CONSTINIT static const uint qt_meta_data_frm_AboutBox[] = {

 // content:
      10,       // revision
       0,       // classname
       0,    0, // classinfo
       2,   14, // methods
       0,    0, // properties
       0,    0, // enums/sets
       0,    0, // constructors
       0,       // flags
       0,       // signalCount

 // slots: name, argc, parameters, tag, flags, initial metatype offsets
       1,    0,   26,    2, 0x0a,    1 /* Public */,
       3,    0,   27,    2, 0x0a,    2 /* Public */,

 // slots: parameters
    QMetaType::Void,
    QMetaType::Void,

       0        // eod
};

Q_CONSTINIT const QMetaObject frm_AboutBox::staticMetaObject = { {
    QMetaObject::SuperData::link<QDialog::staticMetaObject>(),
    qt_meta_stringdata_frm_AboutBox.offsetsAndSizes,
    qt_meta_data_frm_AboutBox,
    qt_static_metacall,
    nullptr,
    qt_incomplete_metaTypeArray<qt_meta_stringdata_frm_AboutBox_t,
        // Q_OBJECT / Q_GADGET
        QtPrivate::TypeAndForceComplete<frm_AboutBox, std::true_type>,
        // method 'Image1_Click'
        QtPrivate::TypeAndForceComplete<void, std::false_type>,
        // method 'btn_OK_Click'
        QtPrivate::TypeAndForceComplete<void, std::false_type>
    >,
    nullptr
} };

void frm_AboutBox::qt_static_metacall(QObject *_o, QMetaObject::Call _c, int _id, void **_a)
{
    if (_c == QMetaObject::InvokeMetaMethod) {
        auto *_t = static_cast<frm_AboutBox *>(_o);
        (void)_t;
        switch (_id) {
        case 0: _t->Image1_Click(); break;
        case 1: _t->btn_OK_Click(); break;
        default: ;
        }
    }
    (void)_a;
}

const QMetaObject *frm_AboutBox::metaObject() const
{
    // A dynamic meta object installed on this instance takes precedence over the static one.
    return QObject::d_ptr->metaObject ? QObject::d_ptr->dynamicMetaObject() : &staticMetaObject;
}

void *frm_AboutBox::qt_metacast(const char *_clname)
{
    if (!_clname) return nullptr;
    if (!strcmp(_clname, qt_meta_stringdata_frm_AboutBox.stringdata0))
        return static_cast<void*>(this);
    return QDialog::qt_metacast(_clname);
}

int frm_AboutBox::qt_metacall(QMetaObject::Call _c, int _id, void **_a)
{
    _id = QDialog::qt_metacall(_c, _id, _a);
    // A negative number means a base class has already dealt with the call.
    if (_id < 0)
        return _id;
    if (_c == QMetaObject::InvokeMetaMethod) {
        if (_id < 2)
            qt_static_metacall(this, _c, _id, _a);
        // Taking off this class's two slots makes a subclass's own numbers start at 0: an incoming
        // 3 leaves as 1.
        _id -= 2;
    } else if (_c == QMetaObject::RegisterMethodArgumentMetaType) {
        // Neither slot has arguments, so the answer is an invalid QMetaType: nothing to register.
        if (_id < 2)
            *reinterpret_cast<QMetaType *>(_a[0]) = QMetaType();
        _id -= 2;
    }
    return _id;
}
QT_WARNING_POP
QT_END_MOC_NAMESPACE
