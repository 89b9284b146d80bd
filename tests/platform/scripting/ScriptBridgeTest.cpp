/*
 * Runs scripts in a ScriptHost against a QObject published as the global probe, and compares what
 * they return as text. Bridged ties the two together: it owns the host, hands it a callback for
 * console lines, and gives the probe the same list to write to. Each property access and invokable
 * call on a probe passes a value through used(), which sets a static flag when the current thread
 * is not the main one. The first test reads that flag after its scripts have run.
 */
#include "platform/scripting/ScriptCommand.h"
#include "platform/scripting/ScriptHost.h"

#include <QCoreApplication>
#include <QJSEngine>
#include <QThread>

#include <gtest/gtest.h>

namespace {

// An application object as scripts reach it: it notes every thread it is
// used on.
class Probe : public QObject
{
    Q_OBJECT
    Q_PROPERTY(int count READ count WRITE setCount)
    Q_PROPERTY(QString name READ name)
    Q_PROPERTY(QStringList words READ words)
    Q_PROPERTY(QJSValue children READ children)
public:
    // The list is borrowed and must outlive the probe. A non-null pointer also marks the top
    // probe, the one whose children are listed and whose say() the scripts call.
    explicit Probe(QString name, QStringList *said = nullptr) : m_name(std::move(name)), m_said(said) {}
    bool isTop() const { return m_said != nullptr; }

    int count() const { return used(m_count); }
    void setCount(int count) { m_count = used(count); }
    QString name() const { return used(m_name); }
    QStringList words() const { return used(QStringList{QStringLiteral("alpha"), QStringLiteral("beta")}); }
    // Two on the top probe, none below it.
    QJSValue children() const
    {
        // qjsEngine() finds an engine only for an object already wrapped by one, which holds here
        // because scripts reach a probe through newQObject().
        QJSEngine &engine = *qjsEngine(this);
        QJSValue list = engine.newArray();
        // Testing isTop() in the loop leaves the list empty for a child. Each read makes new
        // probes, so without this end JSON.stringify(probe) would descend through children without
        // limit.
        for (int i = 0; i < 2 && isTop(); ++i) {
            // With no parent, the object belongs to the engine once newQObject() wraps it, and
            // garbage collection deletes it.
            auto *child = new Probe(QStringLiteral("child%1").arg(i));
            // The counts are 1 and 2, which gives the sum of 3 that the for...of case expects.
            child->m_count = i + 1;
            list.setProperty(quint32(i), engine.newQObject(child));
        }
        return used(list);
    }

    Q_INVOKABLE QJSValue child(const QString &name) const { return used(qjsEngine(this)->newQObject(new Probe(name))); }
    // The name of a probe handed back by a script.
    Q_INVOKABLE QString nameOf(const QJSValue &value) const
    {
        // toQObject() gives null for a value that wraps no object, and qobject_cast passes null
        // on, so such a value ends in the fallback text.
        const auto *probe = qobject_cast<Probe *>(value.toQObject());
        return used(probe ? probe->m_name : QStringLiteral("not a probe"));
    }
    Q_INVOKABLE QJSValue echo(const QJSValue &value) const { return used(value); }
    Q_INVOKABLE void fail(int number, const QString &message) const
    {
        ScriptCommand::throwError(*qjsEngine(this), used(number), message);
    }
    Q_INVOKABLE void say(const QString &line) const { m_said->append(used(line)); }

    static bool usedOffTheMainThread() { return s_offMainThread; }

private:
    // Takes and returns a copy, so it can wrap a value on its way in or out without changing it.
    template <typename T>
    T used(T value) const
    {
        if (QThread::currentThread() != QCoreApplication::instance()->thread())
            s_offMainThread = true;
        return value;
    }

    // Static because scripts create many probes and the engine may delete them before the test
    // asks. Nothing resets it, so one use on a wrong thread stays recorded.
    inline static bool s_offMainThread = false;
    int m_count = 0;
    QString m_name;
    QStringList *m_said = nullptr;
};

// Member order matters: lines is built before host and destroyed after it, so the list is there
// for as long as the callback or the probe can append to it. Both hold the address of this very
// object, so a Bridged should stay where it was built.
struct Bridged
{
    Bridged() { host.setGlobal(QStringLiteral("probe"), host.engine().newQObject(new Probe(QStringLiteral("top"), &lines))); }
    QString evaluate(const QString &source)
    {
        bool threw = false;
        const QJSValue value = host.evaluate(source, QString(), &threw);
        // A failed expectation does not return, so after an unexpected throw the caller still gets
        // the error's text to compare.
        EXPECT_FALSE(threw) << source.toStdString() << ": " << value.toString().toStdString();
        return value.toString();
    }

    QStringList lines;
    ScriptHost host{[this](const QString &line) { lines.append(line); }};
};

// Objects, functions, arrays and plain values reach the script and come
// back as the application's own objects; everything runs on the main thread.
TEST(ScriptBridge, ValuesCrossBothWaysAndObjectsStayOnTheirThread)
{
    Bridged bridged;
    // The cases share one engine and run in order. The count set to 5 by the first is still there
    // for the JSON copy near the end: 5 + 'top' + 2 makes "5top2". In the case that keeps 'b', a
    // second child is made before nameOf() is asked, so an answer that merely used the latest
    // object would be "c".
    const std::pair<const char *, const char *> cases[] = {
        {"probe.count = 5; probe.count * 2", "10"},
        {"probe.name", "top"},
        {"probe.nameOf(probe.child('a'))", "a"},
        {"var kept = probe.child('b'); probe.child('c'); probe.nameOf(kept)", "b"},
        {"probe.nameOf(probe.children[1])", "child1"},
        {"var n = 0; for (const p of probe.children) n += p.count; n", "3"},
        {"probe.children.map(c => c.name).join()", "child0,child1"},
        {"probe.words instanceof Array && Array.isArray(probe.words) && probe.words.join('+')", "alpha+beta"},
        {"JSON.stringify(probe.echo({a: [1, 'two', null, {b: true}], c: undefined}))", "{\"a\":[1,\"two\",null,{\"b\":true}]}"},
        {"Object.keys(probe.echo({z: 1, a: 2})).join()", "z,a"},
        {"probe.echo(new Date(86400000)).getTime()", "86400000"},
        {"probe.nameOf(probe.echo([probe.child('d')])[0])", "d"},
        {"typeof probe.echo(function () {})", "undefined"},
        {"var loop = {}; loop.self = loop; typeof probe.echo(loop)", "object"},
        {"typeof probe.child + ' ' + typeof probe", "function object"},
        {"('count' in probe) + ' ' + ('nothing' in probe)", "true false"},
        {"Object.keys(probe).indexOf('count') >= 0 && Object.keys(probe).indexOf('name') >= 0", "true"},
        {"var copy = JSON.parse(JSON.stringify(probe)); copy.count + copy.name + copy.children.length", "5top2"},
        {"var seen = []; for (var key in probe) seen.push(key); seen.indexOf('words') >= 0", "true"},
        {"var say = probe.say; typeof say.call", "function"},
    };
    for (const auto &[source, expected] : cases)
        EXPECT_EQ(bridged.evaluate(QString::fromUtf8(source)), QString::fromUtf8(expected)) << source;
    // Checked last, as the flag gathers what all the cases above did.
    EXPECT_FALSE(Probe::usedOffTheMainThread());
}

// The script's globals outlive a run: a later run reads them.
TEST(ScriptBridge, GlobalsAndObjectsKeptFromOneRunToTheNext)
{
    Bridged bridged;
    bridged.evaluate(QStringLiteral("var kept = probe.child('later'); var total = 2"));
    EXPECT_EQ(bridged.evaluate(QStringLiteral("probe.nameOf(kept) + total")), QStringLiteral("later2"));
}

// What the application throws reaches the script with its number and
// message, and an uncaught one ends the run with them.
TEST(ScriptBridge, ErrorsKeepTheirNumberMessageAndKind)
{
    Bridged bridged;
    // The value of a try statement is that of the block that ran last, so the catch expression
    // becomes the script's result.
    EXPECT_EQ(bridged.evaluate(QStringLiteral("try { probe.fail(6, 'Bad file.') } catch (e) { e.number + ' ' + e.message + ' ' + (e instanceof Error) }")),
              QStringLiteral("6 Bad file. true"));
    // A missing member reads as undefined, and calling it makes the engine itself throw, not the
    // probe.
    EXPECT_EQ(bridged.evaluate(QStringLiteral("try { probe.nothing() } catch (e) { e instanceof TypeError }")),
              QStringLiteral("true"));

    bool threw = false;
    // Goes to the host directly because Bridged::evaluate() counts a throw as a test failure.
    const QJSValue error = bridged.host.evaluate(QStringLiteral("probe.fail(8, 'Unable to export.')"), QString(), &threw);
    EXPECT_TRUE(threw);
    EXPECT_TRUE(error.isError());
    EXPECT_EQ(ScriptHost::errorLine(error), QStringLiteral("error 8: Unable to export."));
    const ScriptOutcome outcome = bridged.host.run(QStringLiteral("probe.fail(6, 'Bad file.')"), QStringLiteral("f.js"), {});
    EXPECT_EQ(outcome.exitStatus, 1);
    EXPECT_EQ(outcome.errorLine, QStringLiteral("error 6: Bad file."));
}

// The console's lines and what the application does in between reach the
// main thread in the script's order.
TEST(ScriptBridge, ConsoleLinesKeepTheirPlaceAmongTheApplicationsWork)
{
    Bridged bridged;
    // console.log arrives through the host's callback and say() through the probe's pointer. Both
    // append to one list, so its order shows how the two were interleaved.
    bridged.evaluate(QStringLiteral("for (var i = 0; i < 3; ++i) { console.log('log', i); probe.say('said ' + i); }"));
    EXPECT_EQ(bridged.lines, (QStringList{"log 0", "said 0", "log 1", "said 1", "log 2", "said 2"}));
}

} // namespace

#include "ScriptBridgeTest.moc"
