// The keys registration writes for a control class, and what unregistration leaves.
#include <gtest/gtest.h>

#include <QTemporaryDir>

#include "mapcontrols/common/Registrar.h"

using namespace mapcontrols;
using platform::component::ComponentRegistry;
using platform::component::S_OK;

namespace {

// One identity feeds both writing and removal, since removal finds the keys to delete from the
// same ids. The strings reappear literally in the test's expected list and must be changed in both
// places.
ClassIdentity identity()
{
    ClassIdentity id;
    id.libraryId = QStringLiteral("{D0D3C050-44AA-472C-B614-4EF07B2884EE}");
    id.libraryHelp = QStringLiteral("Quorvel Markwell Control v1.0");
    id.classId = QStringLiteral("{2769D684-C713-4B96-BF8A-8E8282AB083D}");
    id.interfaceName = QStringLiteral("IMarkwell");
    id.interfaceId = QStringLiteral("{7F8BCE53-532B-484E-9A44-99DE6B94A56D}");
    id.eventInterfaceName = QStringLiteral("_IMarkwellEvents");
    id.eventInterfaceId = QStringLiteral("{23EB1A70-612D-4711-B542-EC6805CCE0C4}");
    id.progId = QStringLiteral("Quorvel.Waypoint.1");
    id.versionIndependentProgId = QStringLiteral("Quorvel.Waypoint");
    // The trailing space is part of the value and is expected back unchanged, so it must not be
    // trimmed.
    id.classText = QStringLiteral("Quorvel Markwell Class ");
    id.miscStatus = 132497;
    return id;
}

} // namespace

TEST(Registrar, WritesTheClassKeys)
{
    // The registry lives in a file inside a temporary directory, so the test leaves the user's own
    // registrations alone. The directory is deleted when dir goes out of scope.
    QTemporaryDir dir;
    ComponentRegistry registry(dir.filePath("components.ini"));
    // Plants a subkey under the class key before registering, to show that registration clears old
    // content instead of merging with it.
    registry.setValue(QStringLiteral("CLSID\\{2769D684-C713-4B96-BF8A-8E8282AB083D}\\Stale"), {},
                      QStringLiteral("old"));
    ASSERT_EQ(WriteRegistration(registry, identity(), QStringLiteral("/opt/lumora/Markwell.so")), S_OK);

    // A second registry object opened on the same path sees only what has reached the file, not
    // values still held in memory by the first.
    const ComponentRegistry reread(registry.filePath());
    const QString key = QStringLiteral("CLSID\\{2769D684-C713-4B96-BF8A-8E8282AB083D}");
    // Each entry is key path, value name and expected data; an empty name stands for the key's
    // default value.
    const QList<std::tuple<QString, QString, QString>> expected = {
        {"Quorvel.Waypoint.1", "", "Quorvel Markwell Class "},
        {"Quorvel.Waypoint.1\\CLSID", "", "{2769D684-C713-4B96-BF8A-8E8282AB083D}"},
        {"Quorvel.Waypoint", "", "Quorvel Markwell Class "},
        {"Quorvel.Waypoint\\CLSID", "", "{2769D684-C713-4B96-BF8A-8E8282AB083D}"},
        {"Quorvel.Waypoint\\CurVer", "", "Quorvel.Waypoint.1"},
        {key, "", "Quorvel Markwell Class "},
        {key + "\\ProgID", "", "Quorvel.Waypoint.1"},
        {key + "\\VersionIndependentProgID", "", "Quorvel.Waypoint"},
        {key + "\\InprocServer32", "", "/opt/lumora/Markwell.so"},
        {key + "\\InprocServer32", "ThreadingModel", "Apartment"},
        {key + "\\ToolboxBitmap32", "", "/opt/lumora/Markwell.so, 101"},
        {key + "\\MiscStatus", "", "0"},
        {key + "\\MiscStatus\\1", "", "132497"},
        {key + "\\TypeLib", "", "{D0D3C050-44AA-472C-B614-4EF07B2884EE}"},
        {key + "\\Version", "", "1.0"},
        {"TypeLib\\{D0D3C050-44AA-472C-B614-4EF07B2884EE}\\1.0", "", "Quorvel Markwell Control v1.0"},
        {"Interface\\{7F8BCE53-532B-484E-9A44-99DE6B94A56D}", "", "IMarkwell"},
    };
    // The fallback text makes an absent value fail with a clear message and keeps it apart from a
    // value that is present but empty.
    for (const auto& [path, name, value] : expected)
        EXPECT_EQ(reread.value(path, name).value_or("<missing>"), value)
            << path.toStdString() << " " << name.toStdString();
    // These keys carry meaning by existing, so they are checked for presence and not for a value.
    for (const char* bare : {"\\Programmable", "\\Control", "\\Insertable"})
        EXPECT_TRUE(reread.keyExists(key + bare)) << bare;
    EXPECT_FALSE(reread.keyExists(key + "\\Stale")); // the class key is replaced whole

    ASSERT_EQ(RemoveRegistration(registry, identity()), S_OK);
    const ComponentRegistry after(registry.filePath());
    for (const char* gone :
         {"Quorvel.Waypoint.1", "Quorvel.Waypoint", "CLSID\\{2769D684-C713-4B96-BF8A-8E8282AB083D}",
          "TypeLib\\{D0D3C050-44AA-472C-B614-4EF07B2884EE}", "Interface\\{23EB1A70-612D-4711-B542-EC6805CCE0C4}"})
        EXPECT_FALSE(after.keyExists(gone)) << gone;
    // Removal takes away the class's own branch and leaves the shared CLSID parent, under which
    // other classes are registered too.
    EXPECT_TRUE(after.keyExists("CLSID"));
}
