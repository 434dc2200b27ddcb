// The Debian package as a user or Debian's tools see it: what it holds and depends on, what
// lintian and the desktop's validators make of it, and the files Debian asks for.
#include "tests/package/built_package.h"
#include "tests/support/built_program.h"
#include "tests/support/temp_file.h"
#include "tests/tools/command_output.h"

#include <gtest/gtest.h>

#include <regex>
#include <set>
#include <sstream>

namespace {

namespace fs = std::filesystem;
using tools_testing::FileContents;
using tools_testing::Quoted;
using tools_testing::RunWithoutDisplay;

// One package for every case, unpacked: it takes seconds to make.
class Package : public ::testing::Test {
  protected:
    // googletest runs this once, before the first case. When MakePackage has failed it has already
    // recorded why and returned an empty path, so the early return leaves deb empty and SetUp then
    // stops the cases one by one.
    static void SetUpTestSuite() {
        folder = new testing_support::TempDir;
        deb = package_testing::MakePackage(folder->path());
        if (deb.empty())
            return;
        // The tree goes into a folder "root" beside the .deb, which at() and the tree walks start
        // from. A failed unpacking is recorded but leaves deb set, so cases that read only the
        // archive, such as the fields and lintian, can still give a result.
        const auto unpacked =
            RunWithoutDisplay("dpkg-deb -x " + Quoted(deb) + " " + Quoted(folder->path() / "root"));
        EXPECT_EQ(unpacked.exitCode, 0) << unpacked.err;
    }
    // The folder is held by pointer so that it goes here, at the end of the suite, and not during
    // the destruction of statics at exit.
    static void TearDownTestSuite() {
        delete folder;
        folder = nullptr;
    }
    // A fatal failure in SetUp makes googletest skip the body of the case, so the bodies can use
    // deb and folder without testing them again.
    void SetUp() override { ASSERT_FALSE(deb.empty()); }
    // The path must have no leading slash: operator/ drops everything to its left when the right
    // side is absolute, and the case would then read the host's own /usr instead of the unpacked
    // one.
    static fs::path at(const std::string& path) { return folder->path() / "root" / path; }
    // Asked for a single field, dpkg-deb prints the bare value without its name, followed by a
    // line end. That is why the comparisons below end in "\n".
    static std::string field(const std::string& name) {
        return RunWithoutDisplay("dpkg-deb -f " + Quoted(deb) + " " + name).out;
    }

    static testing_support::TempDir* folder;
    static fs::path deb;
};

testing_support::TempDir* Package::folder = nullptr;
fs::path Package::deb;

TEST_F(Package, HoldsExactlyTheProgramsAndWhatTheDesktopAndDebianNeedOfThem) {
    // A set, because the order in which a directory is walked is unspecified. Compared for
    // equality, it fails on a file too many as well as on one missing.
    std::set<std::string> files;
    for (const auto& entry : fs::recursive_directory_iterator(folder->path() / "root"))
        if (!entry.is_directory())
            files.insert(fs::relative(entry.path(), folder->path() / "root").string());
    EXPECT_EQ(files, (std::set<std::string>{
                         "usr/bin/vantrel",
                         "usr/bin/vantrel-render",
                         "usr/share/applications/vantrel.desktop",
                         "usr/share/doc/vantrel/changelog.Debian.gz",
                         "usr/share/doc/vantrel/changelog.gz",
                         "usr/share/doc/vantrel/copyright",
                         "usr/share/icons/hicolor/128x128/apps/vantrel.png",
                         "usr/share/icons/hicolor/32x32/apps/vantrel.png",
                         "usr/share/icons/hicolor/64x64/apps/vantrel.png",
                         "usr/share/man/man1/vantrel-render.1.gz",
                         "usr/share/man/man1/vantrel.1.gz",
                         "usr/share/metainfo/example.vantrel.Vantrel.metainfo.xml",
                         "usr/share/mime/packages/vantrel.xml",
                         "usr/share/thumbnailers/vantrel.thumbnailer",
                         "usr/share/vantrel/screenshots/chart.png",
                         "usr/share/vantrel/screenshots/welcome.png",
                     }));
    // Owned by root, as dpkg will leave them, whoever made the package.
    const auto listing = RunWithoutDisplay("dpkg-deb -c " + Quoted(deb));
    std::istringstream lines(listing.out);
    // The listing has the form of tar's, with owner/group as its second column. The spaces around
    // the pair keep a longer name that merely ends or begins with root from passing.
    for (std::string line; std::getline(lines, line);)
        EXPECT_NE(line.find(" root/root "), std::string::npos) << line;
}

TEST_F(Package, NamesItsVersionAndDependsOnTheLibrariesItsProgramsLink) {
    EXPECT_EQ(deb.filename(), package_testing::PackageFileName());
    EXPECT_EQ(field("Package"), "vantrel\n");
    EXPECT_EQ(field("Version"), package_testing::DebianVersion() + "\n");
    EXPECT_EQ(field("Architecture"), "amd64\n");
    EXPECT_NE(field("Maintainer").find('@'), std::string::npos);
    // Each library the binaries need, with the least version their symbols ask for, and
    // nothing the build only compiled against (gtest, freetype).
    std::set<std::string> depended;
    // Only items with a least version match the pattern below: "libc6 (>= 2.34)" adds "libc6",
    // while a bare name or one followed by another relation adds nothing.
    const std::string depends = field("Depends");
    const std::regex item(R"(([a-z0-9.+-]+) \(>= [^)]+\))");
    for (auto it = std::sregex_iterator(depends.begin(), depends.end(), item);
         it != std::sregex_iterator(); ++it)
        depended.insert((*it)[1]);
    EXPECT_EQ(depended, (std::set<std::string>{"libc6", "libgcc-s1", "libpng16-16", "libsdl2-2.0-0",
                                               "libstdc++6"}))
        << depends;
    // Looked for as plain text, outside the set: the equality above holds only if this library is
    // not written as a name directly followed by a least version.
    EXPECT_NE(depends.find("libx11-6"), std::string::npos) << depends;
}

TEST_F(Package, LintianFindsNoError) {
    const auto checked = RunWithoutDisplay("lintian --allow-root " + Quoted(deb));
    // 127 is the shell's code for a command it cannot find, told apart here so that a missing tool
    // does not read as a fault of the package.
    ASSERT_NE(checked.exitCode, 127) << "lintian is missing: scripts/setup.sh installs it";
    std::istringstream lines(checked.out);
    // Lintian starts a line with the letter of its severity, so warnings and notes pass here. The
    // exit code below also catches a run that broke off without printing an error line.
    for (std::string line; std::getline(lines, line);)
        EXPECT_FALSE(line.starts_with("E:")) << line;
    EXPECT_EQ(checked.exitCode, 0) << checked.out << checked.err;
}

TEST_F(Package, MetainfoAndDesktopEntryPassTheirValidatorsAndTheScreenshotsAreInIt) {
    const fs::path metainfo = at("usr/share/metainfo/example.vantrel.Vantrel.metainfo.xml");
    // The tree as a whole, so that the desktop entry it launches is checked against it too.
    const auto validated =
        RunWithoutDisplay("appstreamcli validate-tree --no-net " + Quoted(folder->path() / "root"));
    ASSERT_NE(validated.exitCode, 127)
        << "appstreamcli is missing: scripts/setup.sh installs appstream";
    EXPECT_EQ(validated.exitCode, 0) << validated.out << validated.err;
    // An exit code of 0 does not tell which files were looked at, so the output has to name this
    // one as well.
    EXPECT_NE(validated.out.find(metainfo.filename().string()), std::string::npos)
        << "the metainfo was not found where a software centre looks: " << validated.out;
    const std::string text = FileContents(metainfo);
    for (const char* binary : {"vantrel", "vantrel-render"})
        EXPECT_NE(text.find(std::string("<binary>") + binary + "</binary>"), std::string::npos);
    // Each screenshot it names is a page that the package carries.
    const std::regex image("<image>[^<]*/([^/<]+)</image>");
    // The count matters: with no match at all the loop would check nothing and pass. The pattern's
    // first part runs to the last slash, so "<image>a/b/chart.png</image>" gives "chart.png".
    int images = 0;
    for (auto it = std::sregex_iterator(text.begin(), text.end(), image);
         it != std::sregex_iterator(); ++it, ++images)
        EXPECT_TRUE(fs::exists(at("usr/share/vantrel/screenshots/" + (*it)[1].str()))) << (*it)[1];
    EXPECT_EQ(images, 2);

    const auto entry = RunWithoutDisplay("desktop-file-validate " +
                                         Quoted(at("usr/share/applications/vantrel.desktop")));
    EXPECT_EQ(entry.exitCode, 0) << entry.out << entry.err;
    EXPECT_EQ(entry.out.find("error:"), std::string::npos) << entry.out;
}

// What `gzip -9n` leaves: the deflate's best, no name and no time in the header, so that the
// same page always gives the same bytes.
TEST_F(Package, ManualPagesAreTheSourcePagesCompressedAsDebianAsks) {
    // The element type is std::string and not const char*, since the paths below are joined with +
    // to string literals.
    for (const std::string page : {"vantrel.1", "vantrel-render.1"}) {
        const std::string gz = FileContents(at("usr/share/man/man1/" + page + ".gz"));
        // A gzip header has ten bytes. Stopping here on less keeps the substr calls and gz[8]
        // below within the string.
        ASSERT_GE(gz.size(), 10u) << page;
        // Two bytes of signature, the method 8 for deflate, and flags of 0, so no optional field
        // such as a name follows. The length 4 is spelled out because a string built from the
        // literal alone would end before its zero byte, at three.
        EXPECT_EQ(gz.substr(0, 4), std::string("\x1f\x8b\x08\x00", 4)) << page << ": a name";
        EXPECT_EQ(gz.substr(4, 4), std::string(4, '\0')) << page << ": a time";
        // The byte in which the compressor notes its effort: 2 stands for the slowest, best
        // compression. The last header byte, the operating system, is not compared.
        EXPECT_EQ(gz[8], '\x02') << page << ": not -9";
        const auto unpacked =
            RunWithoutDisplay("gzip -dc " + Quoted(at("usr/share/man/man1/" + page + ".gz")));
        EXPECT_EQ(unpacked.out, FileContents(std::string(VANTREL_SOURCE_DIR) + "/desktop/" + page));
    }
}

TEST_F(Package, CopyrightIsMachineReadableAndNamesEverySourceAndLicence) {
    const std::string copyright = FileContents(at("usr/share/doc/vantrel/copyright"));
    EXPECT_TRUE(copyright.starts_with(
        "Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/\n"));
    // Every stanza of files names its licence, and every licence named has its text.
    const std::regex stanza(R"(Files: ([^\n]+)\n(?:[^\n]+\n)*?License: ([^\n]+)\n)");
    std::set<std::string> covered;
    // The pattern skips only lines that are not empty, so it cannot run past the blank line ending
    // a stanza: one without a licence gives no match, and its names are then missing from the set.
    // Names are taken from the Files line itself, not from continuation lines: "Files: a b" gives
    // a and b.
    for (auto it = std::sregex_iterator(copyright.begin(), copyright.end(), stanza);
         it != std::sregex_iterator(); ++it) {
        std::istringstream names((*it)[1].str());
        for (std::string name; names >> name;)
            covered.insert(name);
    }
    EXPECT_EQ(covered, (std::set<std::string>{"*", "resources/fontfile0", "resources/fontfile1",
                                              "resources/fontfile2", "resources/fontfile3",
                                              "resources/planeglyphs", "resources/uifont"}));
    // The two licence names have a line end on both sides, so a line that goes on after the name,
    // with an exception for example, does not count.
    for (const char* named :
         {"guob16", "taipei16", "GNU Unifont", "7x14B", "font embedding",
          "\nLicense: public-domain\n", "\nLicense: GPL-2+\n", "/usr/share/common-licenses/GPL-2"})
        EXPECT_NE(copyright.find(named), std::string::npos) << named;
}

TEST_F(Package, ChangelogsNameThisVersionFirst) {
    const auto debian =
        RunWithoutDisplay("gzip -dc " + Quoted(at("usr/share/doc/vantrel/changelog.Debian.gz")));
    // The newest entry of a Debian changelog stands at the top, so its heading must be the very
    // start of the text.
    EXPECT_TRUE(debian.out.starts_with("vantrel (" + package_testing::DebianVersion() +
                                       ") unstable; urgency=medium\n"))
        << debian.out;
    const auto upstream =
        RunWithoutDisplay("gzip -dc " + Quoted(at("usr/share/doc/vantrel/changelog.gz")));
    EXPECT_EQ(upstream.out, FileContents(std::string(VANTREL_SOURCE_DIR) + "/CHANGELOG.md"));
}

// The types as a desktop reads them, from a MIME database made of the package's types and
// those of shared-mime-info.
TEST_F(Package, TheTypesAreKnownByTheirNamesAsKindsOfPlainText) {
    // Beside the unpacked root and not inside it, so that the cases walking or validating that
    // tree do not meet these files.
    const fs::path mime = folder->path() / "mime";
    fs::create_directories(mime / "packages");
    fs::copy_file(at("usr/share/mime/packages/vantrel.xml"), mime / "packages/vantrel.xml");
    fs::copy_file("/usr/share/mime/packages/freedesktop.org.xml",
                  mime / "packages/freedesktop.org.xml");
    // The tool reads the XML files under packages/ of the folder it is given and writes globs2 and
    // subclasses next to that folder, so it has to run before they are read below.
    const auto made = RunWithoutDisplay("update-mime-database " + Quoted(mime));
    ASSERT_NE(made.exitCode, 127)
        << "update-mime-database is missing: scripts/setup.sh installs shared-mime-info";
    ASSERT_EQ(made.exitCode, 0) << made.err;
    const std::string globs = FileContents(mime / "globs2");
    const std::string subclasses = FileContents(mime / "subclasses");
    const std::string entry = FileContents(at("usr/share/applications/vantrel.desktop"));
    const std::string thumbnailer = FileContents(at("usr/share/thumbnailers/vantrel.thumbnailer"));
    for (const auto& [type, glob] :
         {std::pair{"text/x-gb2312", "*.gb"}, std::pair{"text/x-gbk", "*.gbk"},
          std::pair{"text/x-big5", "*.big5"}}) {
        SCOPED_TRACE(type);
        // A line of globs2 is weight:type:pattern, 50 being the weight when none is given. The
        // closing line end keeps "*.gb" from being satisfied by "*.gbk".
        EXPECT_NE(globs.find(std::string("50:") + type + ":" + glob + "\n"), std::string::npos);
        EXPECT_NE(subclasses.find(std::string(type) + " text/plain\n"), std::string::npos);
        // Both files list their types with a semicolon after each, so the semicolon makes the
        // match end where the type's name ends.
        EXPECT_NE(entry.find(std::string(type) + ";"), std::string::npos);
        EXPECT_NE(thumbnailer.find(std::string(type) + ";"), std::string::npos);
    }
}

} // namespace
