// The built Placefind.so as hosts meet it: registered with regcontrol, created by program
// identifier through the registry, driven by dispatch identifiers.
#include <gtest/gtest.h>

#include <QFile>
#include <QImage>
#include <QPainter>
#include <dlfcn.h>

#include "FakeHttpServer.h"
#include "platform/component/ControlLoader.h"
#include "platform/component/Sinks.h"
#include "platform/settings/SettingsStore.h"
#include "support/OutsideTools.h"
#include "support/RegControl.h"

using namespace platform::component;

namespace {

const QString kLibrary = QStringLiteral(LUMORA_PROGRAM_DIR "/Placefind.so");
const QString kClassId = QStringLiteral("{2C35C228-2C73-44B8-9FAC-B7C4D81B0FFA}");
// Spells out the identifier of kClassId again, so the two have to change together.
const QString kClassKey = QStringLiteral("CLSID\\{2C35C228-2C73-44B8-9FAC-B7C4D81B0FFA}");

// Takes the blanks out first, so the expected streams can be written in groups that show their
// fields.
QByteArray hex(const char* text)
{
    return QByteArray::fromHex(QByteArray(text).replace(' ', ""));
}

// Registers the library before a test and removes it afterwards, so that tests outside this
// fixture can start with the class unknown. If registering fails, the assertion in SetUp keeps the
// test body from running.
class PlacefindLibrary : public testing::Test
{
protected:
    void SetUp() override { ASSERT_EQ(runRegControl({kLibrary}), 0); }
    void TearDown() override { runRegControl({QStringLiteral("-u"), kLibrary}); }
};

} // namespace

TEST(PlacefindExports, AreExactlyTheFourEntryPoints)
{
    // Lists the dynamic symbols the library defines. The names are compared as a complete list, so
    // one extra exported symbol fails the test just as a missing one does.
    const testkit::ToolRun nm = testkit::RunTool(
        QStringLiteral("nm"), {QStringLiteral("-D"), QStringLiteral("--defined-only"), kLibrary}, 30000);
    if (!nm.ok())
        GTEST_SKIP() << "nm is not available";
    QStringList names;
    // The symbol name is the last blank-separated word of a line of nm.
    for (const QByteArray& line : nm.out.split('\n'))
        if (!line.trimmed().isEmpty())
            names << QString::fromLatin1(line.split(' ').last());
    names.sort();
    EXPECT_EQ(names, QStringList({"DllCanUnloadNow", "DllGetClassObject", "DllRegisterServer", "DllUnregisterServer"}));
}

TEST(PlacefindRegistration, TheToolWritesAndRemovesTheKeys)
{
    ASSERT_EQ(runRegControl({kLibrary}), 0);
    {
        const ComponentRegistry registry;
        EXPECT_EQ(registry.value("PlacefindCtl.GnisControl.1\\CLSID").value_or(""), kClassId);
        EXPECT_EQ(registry.value("PlacefindCtl.GnisControl\\CurVer").value_or(""), "PlacefindCtl.GnisControl.1");
        EXPECT_EQ(registry.value(kClassKey).value_or(""), "Quorvel Placefind Class");
        EXPECT_EQ(registry.value(kClassKey + "\\InprocServer32").value_or(""), kLibrary);
        EXPECT_EQ(registry.value(kClassKey + "\\InprocServer32", "ThreadingModel").value_or(""), "Apartment");
        EXPECT_EQ(registry.value(kClassKey + "\\MiscStatus\\1").value_or(""), "132497");
        EXPECT_EQ(registry.value(kClassKey + "\\TypeLib").value_or(""), "{68B33199-F204-42E5-A963-8EDB0036F064}");
        EXPECT_EQ(registry.value(kClassKey + "\\ToolboxBitmap32").value_or(""), kLibrary + ", 101");
    }
    ASSERT_EQ(runRegControl({QStringLiteral("-u"), kLibrary}), 0);
    // Opened after the second run of the tool, to look at what that run left behind.
    const ComponentRegistry registry;
    EXPECT_FALSE(registry.keyExists(kClassKey));
    EXPECT_FALSE(registry.keyExists("PlacefindCtl.GnisControl"));
    EXPECT_FALSE(registry.keyExists("PlacefindCtl.GnisControl.1"));
    // Removing the control takes away its own keys but not the CLSID parent, which other controls
    // share.
    EXPECT_TRUE(registry.keyExists("CLSID"));
}

TEST(PlacefindRegistration, TheToolRefusesWhatIsNoControl)
{
    EXPECT_NE(runRegControl({QStringLiteral(LUMORA_PROGRAM_DIR "/no-such-library.so")}), 0);
    EXPECT_NE(runRegControl({}), 0);
}

TEST_F(PlacefindLibrary, IsCreatedByProgramIdentifier)
{
    ControlLoader loader;
    // The name without a version, the versioned name and the bare class identifier have to lead to
    // the same class.
    for (const QString& name :
         {QStringLiteral("PlacefindCtl.GnisControl"), QStringLiteral("PlacefindCtl.GnisControl.1"), kClassId}) {
        ControlPtr control = loader.create(name);
        ASSERT_TRUE(control) << loader.lastError().toStdString();
        EXPECT_EQ(control->ClassId(), kClassId);
        EXPECT_EQ(control->MiscStatus(), 132497u);
        EXPECT_EQ(control->Widget(), nullptr);
    }
    EXPECT_FALSE(loader.create(QStringLiteral("Nothing.Registered")));
    EXPECT_EQ(loader.lastResult(), REGDB_E_CLASSNOTREG);
}

TEST_F(PlacefindLibrary, SavesAndLoadsTheHostsStream)
{
    ControlLoader loader;
    ControlPtr control = loader.create(QStringLiteral("PlacefindCtl.GnisControl"));
    ASSERT_TRUE(control);
    QByteArray stream;
    ASSERT_EQ(control->Save(&stream), S_OK);
    // The numbers are stored low byte first: 88130000 is hex 1388, the default limit of 5000, and
    // the last four bytes are the index 0.
    EXPECT_EQ(stream, hex("00030000 0300 88130000 0300 00000000"));
    int notices = 0;
    unsigned long cookie = 0;
    // Counts 1 for the index and 100 for anything else, so a total of exactly 1 proves a single
    // notice and that it was for property 1.
    control->AdvisePropertyNotify(MakePropertyNotifySink([&](DispId id) { notices += id == 1 ? 1 : 100; }), &cookie);
    ASSERT_EQ(control->Load(hex("00030000 0300 0A000000 0300 00000000")), S_OK);
    QVariant limit;
    control->getProperty(0, &limit);
    EXPECT_EQ(limit.toInt(), 10);
    EXPECT_EQ(notices, 1); // the index put finds no result and only notifies
    // This stream differs in its first byte and carries a limit of 11 (0B). It is refused before a
    // value is taken, which is why the limit still reads 10 afterwards.
    EXPECT_EQ(control->Load(hex("01030000 0300 0B000000 0300 00000000")), E_FAIL);
    control->getProperty(0, &limit);
    EXPECT_EQ(limit.toInt(), 10);
    QString category;
    int number = 0;
    EXPECT_EQ(control->MapPropertyToCategory(1, &number), S_OK);
    EXPECT_EQ(control->GetCategoryName(number, &category), S_OK);
    EXPECT_EQ(category, "Feature Settings");
}

TEST_F(PlacefindLibrary, SearchesAndTellsEveryReceiverInOrder)
{
    FakeHttpServer server([](const auto&) {
        return FakeHttpServer::Reply{FakeHttpServer::page(
            200,
            "[2]\r\nheader\r\nNH|Mount Washington, Summit|Summit|Coos|44.27|-71.30|6288|Mount Washington\r\n"
            "VT|Mount Mansfield|Summit|Lamoille|44.54|-72.81|4393|Mount Mansfield\r\n")};
    });
    // The control reads its service address from these settings, so this has to be stored before
    // the search.
    platform::SettingsStore::forApplication("Trailbook")
        .set("PlaceSearchService", "BaseAddress", QString::fromLatin1(server.baseUrl()));

    ControlLoader loader;
    ControlPtr control = loader.create(QStringLiteral("PlacefindCtl.GnisControl"));
    ASSERT_TRUE(control);
    QStringList log;
    // Two event receivers and one property receiver write into the same log, so it shows the order
    // among them. The cookies are filled in by the advise calls and not used again.
    unsigned long a = 0, b = 0, n = 0;
    control->AdviseEvents(MakeEventSink([&](DispId id, const QVariantList& args) {
                              log << QStringLiteral("host %1(%2)").arg(id).arg(args.value(0).toInt());
                              QVariant name;
                              control->getProperty(3, &name); // the handler reads the results before Search returns
                              log << name.toString();
                          }),
                          &a);
    control->AdviseEvents(MakeEventSink([&](DispId id, const QVariantList& args) {
                              log << QStringLiteral("second %1(%2)").arg(id).arg(args.value(0).toInt());
                          }),
                          &b);
    control->AdvisePropertyNotify(
        MakePropertyNotifySink([&](DispId id) { log << QStringLiteral("changed %1").arg(id); }), &n);

    DispId search = 0;
    // Looks the method up in lower case, so the test also needs the name match to ignore case.
    ASSERT_EQ(control->GetIDsOfNames(QStringLiteral("search"), &search), S_OK);
    ASSERT_EQ(control->callMethod(search, {QStringLiteral("fstate like '%'")}), S_OK);
    // The eight value notices come first, then the event receivers in the order they were
    // connected. The name read inside the first handler stands before the second receiver's entry,
    // so the results are readable during the event.
    EXPECT_EQ(log,
              QStringList({"changed 2", "changed 3", "changed 4", "changed 5", "changed 6", "changed 7", "changed 8",
                           "changed 9", "host 200(2)", "Mount Washington Summit", "second 200(2)"}));
    EXPECT_EQ(server.requests().value(0).target, "/gnissearch2.php?search=fstate%20like%20*%*%20limit%205000");

    // Index 1 selects the second record; the latitude and elevation read below are from the VT
    // line.
    ASSERT_EQ(control->putProperty(1, 1), S_OK);
    QVariant latitude, elevation;
    control->getProperty(7, &latitude);
    control->getProperty(6, &elevation);
    EXPECT_DOUBLE_EQ(latitude.toDouble(), 44.54);
    EXPECT_EQ(elevation, QVariant(qint32(4393)));
}

TEST_F(PlacefindLibrary, StaysInUseWhileAnObjectLives)
{
    ControlLoader loader;
    ControlPtr control = loader.create(QStringLiteral("PlacefindCtl.GnisControl"));
    ASSERT_TRUE(control);
    // RTLD_NOLOAD gives a handle only if the library is already loaded, so the question goes to
    // the copy the control lives in. The handle also holds a reference, which keeps the code
    // mapped for the call after the control is gone.
    void* library = ::dlopen(QFile::encodeName(kLibrary).constData(), RTLD_NOW | RTLD_NOLOAD);
    ASSERT_NE(library, nullptr);
    auto canUnload = reinterpret_cast<DllCanUnloadNowFn>(::dlsym(library, "DllCanUnloadNow"));
    ASSERT_NE(canUnload, nullptr);
    // S_FALSE while the control lives and S_OK once it is released: the live object is what holds
    // the library in use.
    EXPECT_EQ(canUnload(), S_FALSE);
    control.reset();
    EXPECT_EQ(canUnload(), S_OK);
    ::dlclose(library); // only the reference taken here
}

TEST_F(PlacefindLibrary, DrawsItsFaceAtTheTopLeftOnly)
{
    ControlLoader loader;
    ControlPtr control = loader.create(QStringLiteral("PlacefindCtl.GnisControl"));
    ASSERT_TRUE(control);
    // The extent is in hundredths of a millimetre: 24 pixels at 96 to the inch are a quarter inch,
    // 6.35 mm, so 635.
    EXPECT_EQ(control->GetExtent(), QSize(635, 635)); // 24 x 24 pixels
    QImage canvas(60, 60, QImage::Format_RGB32);
    canvas.fill(Qt::green);
    {
        // The inner block ends the painter before the pixels are read.
        QPainter painter(&canvas);
        control->Draw(painter, QRect(10, 10, 50, 50));
    }
    EXPECT_EQ(canvas.pixelColor(10, 10), QColor(Qt::white));
    EXPECT_EQ(canvas.pixelColor(9, 9), QColor(Qt::green));
    // The face covers pixels 10 to 33, so 34 is the first one beyond it. It must stay green
    // although the rectangle passed to Draw is 50 wide: the face is not stretched.
    EXPECT_EQ(canvas.pixelColor(34, 34), QColor(Qt::green));
    int painted = 0;
    for (int y = 10; y < 34; ++y)
        for (int x = 10; x < 34; ++x)
            painted += canvas.pixelColor(x, y) != QColor(Qt::white) ? 1 : 0;
    EXPECT_GT(painted, 20); // a picture, not a blank square
}

// Stays outside the fixture because the class has to be unknown at the start, which the first
// assertion checks. createRegistering then registers the library and creates the control in one
// call.
TEST(PlacefindFirstUse, RegistersTheLibraryWhenTheClassIsNotYetKnown)
{
    ControlLoader loader;
    ASSERT_FALSE(loader.create(QStringLiteral("PlacefindCtl.GnisControl")));
    ControlPtr control = loader.createRegistering(QStringLiteral("PlacefindCtl.GnisControl"), kLibrary);
    ASSERT_TRUE(control) << loader.lastError().toStdString();
    EXPECT_EQ(loader.libraryOf(kClassId), kLibrary);
    EXPECT_FALSE(
        ControlLoader().createRegistering(QStringLiteral("Other.Control"), QStringLiteral("/nonexistent/Other.so")));
    // Undoes the registration made above, so that the class is unknown again for whatever runs
    // next.
    ControlLoader::unregisterLibrary(kLibrary);
}
