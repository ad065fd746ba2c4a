/*
 * Reads, writes and calls the members of a QObject by name through Qt's meta-object system and
 * reports failures as dispatch result codes. Values from the host go through Coerce, which
 * converts numbers and numeric text to the declared type or refuses them. WriteProperty and
 * CallMethod do this before they touch the object, so a type mismatch leaves it unchanged. Names
 * must match in letter case, and the object must not be null, since nothing here checks it.
 */
#include "mapcontrols/common/MetaCall.h"

#include <QMetaMethod>
#include <QMetaProperty>
#include <QObject>
#include <array>
#include <cmath>
#include <optional>

namespace mapcontrols::meta {

using namespace platform::component;

namespace {

bool isSimpleNumber(int id)
{
    switch (id) {
    case QMetaType::Bool:
    case QMetaType::Short:
    case QMetaType::UShort:
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::Long:
    case QMetaType::ULong:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Double:
    case QMetaType::Float:
        return true;
    default:
        return false;
    }
}

} // namespace

// Returns false without touching *out when the value does not fit. Apart from exact matches and
// text targets, values pass through a double on the way to their type.
bool Coerce(const QVariant& value, QMetaType target, QVariant* out)
{
    const int from = value.metaType().id();
    const int to = target.id();
    if (value.metaType() == target || to == QMetaType::QVariant) {
        *out = value;
        return true;
    }
    if (to == QMetaType::QString && (from == QMetaType::QString || isSimpleNumber(from))) {
        *out = value.toString();
        return true;
    }
    if (!isSimpleNumber(to))
        return false;
    double number = 0;
    if (from == QMetaType::QString) {
        // A text must hold a number in the C form; anything else is a type mismatch.
        bool ok = false;
        number = value.toString().trimmed().toDouble(&ok);
        if (!ok)
            return false;
    } else if (isSimpleNumber(from)) {
        number = value.toDouble();
    } else {
        return false;
    }
    // Tested before any rounding, so 0.5 becomes true.
    if (to == QMetaType::Bool) {
        *out = QVariant(number != 0);
        return true;
    }
    if (to == QMetaType::Double || to == QMetaType::Float) {
        QVariant converted(number);
        return converted.convert(target) && (*out = converted, true);
    }
    // Text such as "inf" can parse as a number, but has no integer value.
    if (!std::isfinite(number))
        return false;
    // Ties go to the even neighbour: 2.5 becomes 2 and 3.5 becomes 4. The range is checked after
    // rounding, so for a Short 32767.4 passes and 32767.6 fails.
    const double rounded = std::nearbyint(number); // to even, as late-bound calls round
    const auto fits = [rounded](double low, double high) { return rounded >= low && rounded <= high; };
    switch (to) {
    case QMetaType::Short:
        if (!fits(-32768, 32767))
            return false;
        break;
    case QMetaType::UShort:
        if (!fits(0, 65535))
            return false;
        break;
    case QMetaType::Int:
        if (!fits(-2147483648.0, 2147483647.0))
            return false;
        break;
    // For example, -1 is stored as 4294967295.
    case QMetaType::UInt:
        // Hosts keep colours in signed longs: a negative one is the same 32 bits.
        if (!fits(-2147483648.0, 4294967295.0))
            return false;
        *out = QVariant(static_cast<uint>(static_cast<quint32>(static_cast<qint64>(rounded))));
        return true;
    default:
        // The bounds lie just inside the signed 64-bit range, so the cast to qlonglong below
        // cannot overflow.
        if (!fits(-9.2e18, 9.2e18))
            return false;
        break;
    }
    QVariant converted(static_cast<qlonglong>(rounded));
    if (!converted.convert(target))
        return false;
    *out = converted;
    return true;
}

static std::optional<QMetaProperty> findProperty(const QObject* object, const QString& name)
{
    const QMetaObject* mo = object->metaObject();
    const int index = mo->indexOfProperty(name.toLatin1().constData());
    if (index < 0)
        return std::nullopt;
    return mo->property(index);
}

HResult ReadProperty(QObject* object, const QString& name, QVariant* value)
{
    const auto property = findProperty(object, name);
    if (!property || !property->isReadable())
        return DISP_E_MEMBERNOTFOUND;
    // The getter runs even when the caller passes no place for the value.
    const QVariant read = property->read(object);
    if (value)
        *value = read;
    return S_OK;
}

HResult WriteProperty(QObject* object, const QString& name, const QVariant& value)
{
    const auto property = findProperty(object, name);
    // A property without a setter reports DISP_E_MEMBERNOTFOUND, the same as an unknown name.
    if (!property || !property->isWritable())
        return DISP_E_MEMBERNOTFOUND;
    QVariant coerced;
    if (!Coerce(value, property->metaType(), &coerced))
        return DISP_E_TYPEMISMATCH;
    return property->write(object, coerced) ? S_OK : E_FAIL;
}

// Picks the first method with the right name and argument count. Overloads that differ only in
// types are not tried in turn: a failed conversion ends the call.
HResult CallMethod(QObject* object, const QString& name, const QVariantList& args, QVariant* result)
{
    const QMetaObject* mo = object->metaObject();
    const QByteArray wanted = name.toLatin1();
    bool nameFound = false;
    for (int i = 0; i < mo->methodCount(); ++i) {
        const QMetaMethod method = mo->method(i);
        if (method.methodType() == QMetaMethod::Signal || method.name() != wanted)
            continue;
        nameFound = true;
        if (method.parameterCount() != args.size())
            continue;
        if (args.size() > 10)
            return DISP_E_BADPARAMCOUNT;
        // Each generic argument only points into values, so this array must live until invoke
        // returns. Slots beyond the argument count stay empty, which invoke takes as the end of
        // the list.
        std::array<QVariant, 10> values;
        std::array<QGenericArgument, 10> generic;
        for (int p = 0; p < method.parameterCount(); ++p) {
            if (!Coerce(args.at(p), method.parameterMetaType(p), &values[p]))
                return DISP_E_TYPEMISMATCH;
            generic[p] = QGenericArgument(method.parameterMetaType(p).name(), values[p].constData());
        }
        QVariant returned;
        QGenericReturnArgument returnArgument;
        if (method.returnMetaType().isValid() && method.returnMetaType().id() != QMetaType::Void) {
            // Makes a default value of the return type for the method to write into. For a void
            // method the result stays an invalid QVariant.
            returned = QVariant(method.returnMetaType());
            returnArgument = QGenericReturnArgument(method.returnMetaType().name(), returned.data());
        }
        const bool invoked
            = method.invoke(object, Qt::DirectConnection, returnArgument, generic[0], generic[1], generic[2],
                            generic[3], generic[4], generic[5], generic[6], generic[7], generic[8], generic[9]);
        if (!invoked)
            return E_FAIL;
        if (result)
            *result = returned;
        return S_OK;
    }
    // Tells a wrong number of arguments apart from a name that does not exist.
    return nameFound ? DISP_E_BADPARAMCOUNT : DISP_E_MEMBERNOTFOUND;
}

} // namespace mapcontrols::meta
