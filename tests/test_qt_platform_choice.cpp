// The platforms and the X display Qt will start on, read from the command
// line and the environment as Qt reads them, and the platform plugins it
// has.
#include <QTest>

#include "PlatformPlugins.h"
#include "QtPlatformChoice.h"

namespace {

using Names = std::vector<std::string>;

struct Given {
    QByteArrayList args;
    QtPlatformEnvironment env;
};

QtPlatformChoice Read(const Given& given) {
    QByteArrayList args = given.args;
    args.prepend("inscribed-angle");
    std::vector<char*> argv;
    for (QByteArray& arg : args) argv.push_back(arg.data());
    argv.push_back(nullptr);
    return ReadQtPlatformChoice(int(args.size()), argv.data(), given.env);
}

QtPlatformEnvironment Env(std::string qpa, std::string session = {}, bool wayland = false) {
    QtPlatformEnvironment env;
    env.qpaPlatform = std::move(qpa);
    env.sessionType = std::move(session);
    env.waylandDisplaySet = wayland;
    return env;
}

}  // namespace

Q_DECLARE_METATYPE(Given)
Q_DECLARE_METATYPE(Names)
Q_DECLARE_METATYPE(std::optional<std::string>)

class QtPlatformChoiceTest : public QObject {
    Q_OBJECT
private slots:
    void choice_data() {
        QTest::addColumn<Given>("given");
        QTest::addColumn<Names>("platforms");
        QTest::addColumn<std::optional<std::string>>("display");
        const std::optional<std::string> none;
        const Names xcb{"xcb"}, waylandFirst{"wayland", "xcb"};
        // Debian's Qt starts on xcb unless a Wayland session is seen.
        QTest::newRow("nothing") << Given{{}, Env("")} << xcb << none;
        QTest::newRow("x11-session") << Given{{}, Env("", "x11")} << xcb << none;
        QTest::newRow("wayland-session") << Given{{}, Env("", "wayland")} << waylandFirst << none;
        QTest::newRow("wayland-display") << Given{{}, Env("", "", true)} << waylandFirst << none;
        QTest::newRow("variable") << Given{{}, Env("offscreen", "wayland")} << Names{"offscreen"}
                                  << none;
        // The command line wins over the variable; the last -platform wins.
        QTest::newRow("-platform") << Given{{"-platform", "xcb"}, Env("offscreen")} << xcb << none;
        QTest::newRow("--platform")
            << Given{{"--platform", "vnc"}, Env("")} << Names{"vnc"} << none;
        QTest::newRow("last-platform")
            << Given{{"-platform", "offscreen", "-platform", "wayland"}, Env("")}
            << Names{"wayland"} << none;
        // Lists, options, empty parts and capitals, as Qt splits them.
        QTest::newRow("list") << Given{{"-platform", "wayland-egl;XCB:nograb;;"}, Env("")}
                              << Names{"wayland-egl", "xcb"} << none;
        QTest::newRow("colon-first")
            << Given{{}, Env(":offscreen:fontengine=freetype")} << Names{"offscreen"} << none;
        QTest::newRow("empty-list") << Given{{"-platform", ";"}, Env("")} << Names{} << none;
        // Not Qt's form: left to the program, which has no such option.
        QTest::newRow("-platform=") << Given{{"-platform=offscreen"}, Env("")} << xcb << none;
        QTest::newRow("no-value") << Given{{"-platform"}, Env("")} << xcb << none;
        // -display, with one dash or two, for xcb; the last one counts.
        QTest::newRow("-display") << Given{{"-display", ":3"}, Env("")} << xcb
                                  << std::optional<std::string>(":3");
        QTest::newRow("--display") << Given{{"--fit", "--display", "host:1.0"}, Env("")} << xcb
                                   << std::optional<std::string>("host:1.0");
        QTest::newRow("last-display") << Given{{"-display", ":1", "-display", ":2"}, Env("")} << xcb
                                      << std::optional<std::string>(":2");
        QTest::newRow("display-no-value") << Given{{"-display"}, Env("")} << xcb << none;
        QTest::newRow("display=") << Given{{"-display=:3"}, Env("")} << xcb << none;
        // A value taken by one of Qt's own options is not an option.
        QTest::newRow("title-value")
            << Given{{"-qwindowtitle", "-display", ":4"}, Env("")} << xcb << none;
        QTest::newRow("platform-value")
            << Given{{"-platform", "-display", ":4"}, Env("")} << Names{"-display"} << none;
        QTest::newRow("name-value") << Given{{"-name", "-display", "-display", ":5"}, Env("")}
                                    << xcb << std::optional<std::string>(":5");
        // -title is Qt's where xcb comes first, and takes its value.
        QTest::newRow("title-xcb") << Given{{"-title", "-display", ":6"}, Env("")} << xcb << none;
        QTest::newRow("title-wayland") << Given{{"-title", "-display", ":6"}, Env("wayland")}
                                       << Names{"wayland"} << std::optional<std::string>(":6");
    }
    void choice() {
        QFETCH(Given, given);
        QFETCH(Names, platforms);
        QFETCH(std::optional<std::string>, display);
        const QtPlatformChoice choice = Read(given);
        QCOMPARE(choice.platforms, platforms);
        QCOMPARE(choice.xDisplay, display);
    }

    void pluginPath() {
        QtPlatformEnvironment env = Env("");
        env.pluginPath = "/from/variable";
        QCOMPARE(Read({{}, env}).pluginPath, std::string("/from/variable"));
        QCOMPARE(Read({{"--platformpluginpath", "/from/option"}, env}).pluginPath,
                 std::string("/from/option"));
    }

    // Qt's own plugins, by the names their metadata gives.
    void plugins() {
        const PlatformPlugins plugins = PlatformPlugins::Find({});
        for (const char* name : {"offscreen", "minimal", "xcb"}) QVERIFY2(plugins.Has(name), name);
        QVERIFY(!plugins.Has("nonexistent"));
        QVERIFY(!plugins.Has("qxcb"));
        const Names names = plugins.Names();
        QVERIFY(std::is_sorted(names.begin(), names.end()));
        QVERIFY(std::adjacent_find(names.begin(), names.end()) == names.end());
    }

    // A folder given for them is looked in too; a file there that is no
    // platform plugin is not one.
    void pluginFolder() {
        QTemporaryDir dir;
        QFile notPlugin(dir.filePath(QStringLiteral("libqfake.so")));
        QVERIFY(notPlugin.open(QIODevice::WriteOnly));
        notPlugin.write("not a shared object");
        notPlugin.close();
        const PlatformPlugins plugins = PlatformPlugins::Find(dir.path().toStdString());
        QVERIFY(!plugins.Has("fake"));
        QVERIFY(plugins.Has("offscreen"));
    }
};

QTEST_GUILESS_MAIN(QtPlatformChoiceTest)
#include "test_qt_platform_choice.moc"
