/*
 * A small QObject whose properties, invokable methods and signals give the generic control code
 * something to drive. Callers reach it by the ids in its enum, which testControlTable ties to
 * member names. Its signals are the way back: Happened and Cleared arrive at event sinks,
 * propertyChanged at property notice sinks. Its members hold plain state, and Count is the one
 * property whose setter can refuse a value.
 */
#pragma once

#include <QObject>
#include <QString>

#include "mapcontrols/common/DispatchTable.h"

/// A control object with a member of every persisted type, for the skeleton's tests.
class TestControl : public QObject
{
    Q_OBJECT
    Q_PROPERTY(qint32 Count READ Count WRITE setCount)
    Q_PROPERTY(quint32 Color READ Color WRITE setColor)
    Q_PROPERTY(double Ratio READ Ratio WRITE setRatio)
    Q_PROPERTY(QString Label READ Label WRITE setLabel)
    Q_PROPERTY(bool Enabled READ Enabled WRITE setEnabled)
    Q_PROPERTY(qint16 Small READ Small WRITE setSmall)
    Q_PROPERTY(qint32 Total READ Total)

public:
    // An unscoped enum, so the ids convert to the integer id type without casts. The negative id
    // checks that dispatch does not take the sign for an error.
    enum : int
    {
        DispCount = 1,
        DispColor = 2,
        DispRatio = 3,
        DispLabel = 4,
        DispEnabled = 5,
        DispSmall = 6,
        DispTotal = 7,
        DispAdd = 100,
        DispFire = 101,
        DispClear = -554,
        DispHappened = 200,
        DispCleared = 201
    };

    qint32 Count() const { return m_count; }
    /// 0..10 stored; anything else refused with a notice.
    void setCount(qint32 value)
    {
        // A refusal still sends the notice, so a listener can read the old value back; an accepted
        // value is stored without one.
        if (value < 0 || value > 10) {
            emit propertyChanged(DispCount);
            return;
        }
        m_count = value;
    }
    quint32 Color() const { return m_color; }
    void setColor(quint32 value) { m_color = value; }
    double Ratio() const { return m_ratio; }
    void setRatio(double value) { m_ratio = value; }
    QString Label() const { return m_label; }
    void setLabel(const QString& value) { m_label = value; }
    bool Enabled() const { return m_enabled; }
    void setEnabled(bool value) { m_enabled = value; }
    qint16 Small() const { return m_small; }
    void setSmall(qint16 value) { m_small = value; }
    // Computed on each read, so it follows Count: 6 at the start, 0 after Clear.
    qint32 Total() const { return m_count * 2; }

    Q_INVOKABLE double Add(qint32 a, double b) { return a + b; }
    Q_INVOKABLE void Fire(const QString& text) { emit Happened(text, m_count); }
    Q_INVOKABLE void Clear()
    {
        // The value is reset before either signal, so a handler that reads Count already sees 0.
        // The tests rely on Cleared coming before the notice.
        m_count = 0;
        emit Cleared();
        emit propertyChanged(DispCount);
    }

signals:
    // The parameters reach event sinks in this order, text at index 0 and count at index 1.
    void Happened(const QString& text, qint32 count);
    void Cleared();
    void propertyChanged(int dispid);

private:
    // These defaults are written out in the tests, both as bytes of the default stream and as the
    // values left after a refused put.
    qint32 m_count = 3;
    quint32 m_color = 0x00FF8080;
    double m_ratio = 0.5;
    QString m_label = QStringLiteral("start");
    bool m_enabled = true;
    qint16 m_small = -2;
};

/// Its table: a raw extent first, then one entry per persisted property.
const mapcontrols::DispatchTable& testControlTable();
