// The launch: what the command line asks for, handed to the host. A batch
// run, or the program with a screen, after the live start's set-up script
// and the key scripts.
#include "launch/launch.hpp"

#include <unistd.h>

#include <iostream>

#include "batch/batch.hpp"
#include "platform/dos.hpp"
#include "platform/host.hpp"
#include "settings/settings.hpp"

namespace vespra::launch {
namespace {

// A batch run: no window, no keys, no screen to record; only the drives and
// standard output.
int RunBatch(const Options& o) {
    if (o.haveKeys || !o.screenshot.empty() || !o.transcript.empty() || o.haveSettings || !o.tail.empty() ||
        o.haveSize || o.reportPaints) {
        std::cerr << "vespra: --batch opens no screen: it takes no --keys, --screenshot, --transcript,"
                     " --settings, --size, --report-paints or device options\n";
        return 2;
    }
    const std::optional<long> clock = o.haveClock ? std::optional<long>(o.clock) : std::nullopt;
    const std::optional<long> date = o.haveDate ? std::optional<long>(o.date) : std::nullopt;
    return host::RunWithoutScreen(o.drives, clock, date, [&] { return batch::BatchMain(o.batchWords); });
}

// The keys of --keys and --keys-file, in their order, after those of the
// set-up script; each file's text is freed once parsed. False, with the
// message on standard error, when one cannot be read or parsed.
bool ParseKeyScripts(Options& o, host::KeyQueue& keys, LiveStart& live, std::string& error) {
    const std::size_t setUpBytes = keys.BytesLeft();
    std::string text;
    for (auto& part : o.keyParts) {
        if (!part.file) {
            text += part.text;
            std::string().swap(part.text);
        } else if (!host::ReadKeyScriptFile(part.text, text, error)) {
            std::cerr << "vespra: cannot read key script " << host::EscapeControlBytes(part.text) << ": " << error
                      << "\n";
            return false;
        }
    }
    if (!host::ParseKeyScript(text, keys, error)) {
        std::cerr << "vespra: key script: " << error << "\n";
        return false;
    }
    live.keysAfterSetUp = keys.BytesLeft() - setUpBytes;
    return true;
}

// The dashboard the settings ask for, its home (L1) and the clock's zone.
void UseSettings(const settings::Settings& s, LiveStart& live) {
    DashboardOptions d;
    d.shortPath = s.shortPath;
    d.longPath = s.longPath;
    d.localTimes = s.zoneTimes;
    d.sunTimes = s.sunTimes;
    d.mufBands = s.mufBands;
    d.units = s.units == settings::Units::Miles ? DistanceUnit::Miles : DistanceUnit::Kilometres;
    if (s.sunspotNumber) d.sunspots = *s.sunspotNumber;
    for (int n = 1; n <= 3; ++n) d.markZones[static_cast<std::size_t>(n - 1)] = s.markZones[n];
    d.clockZone = s.clockZone;
    d.nightEdge = s.nightEdge;
    d.twilightBands = s.twilightBands;
    d.moon = s.moon;
    d.wholeWindow = s.wholeWindow;
    live.dashboard = d;
    live.home = s.home;
    live.homePlace = s.homePlace;
}

// A settings file or a set-up script that cannot be used, when nobody may
// see standard error (no terminal there: a start from the desktop's
// launcher): the message stays in the window, on the text screen, until a
// key is pressed or the window is closed, as a fatal error's does. The exit
// code is 2, or the signal's when one ends the wait.
int StartRefused(const Options& o, const std::string& error) {
    std::cerr << "vespra: " << error << "\n";
    if (o.headless || isatty(STDERR_FILENO)) return 2;
    return host::ShowInWindowUntilKey("vespra: " + error, 2);
}

}  // namespace

int Main(int argc, char** argv) {
    // The ending signals are answered before any input file is opened or
    // parsed: one that comes while a large key script is read or parsed ends
    // the run as anywhere else.
    host::WatchEndingSignals();
    Options o;
    switch (ParseOptions(argc, argv, o)) {
    case ParseResult::Go: break;
    case ParseResult::Done: return host::FinishStandardOutput() ? 0 : dos::IoWriteError;
    case ParseResult::Error: return 2;
    }
    if (o.batch) return RunBatch(o);

    host::RunSettings settings;
    LiveStart live;
    live.on = o.live;
    std::string error;
    try {
        // The user's settings, read before anything runs: the live run's
        // dashboard, and the plain display's when they ask for it.
        const settings::SettingsAnswer user =
            settings::ReadSettings(o.haveSettings ? o.settingsFile : settings::SettingsPath(), o.haveSettings);
        if (!user.settings) return StartRefused(o, user.error);
        if (o.live || user.settings->displayExtras) UseSettings(*user.settings, live);
        if (o.live && !PlayUserSetUp(settings.keys, live, error)) return StartRefused(o, error);
        if (!ParseKeyScripts(o, settings.keys, live, error)) return 2;
    } catch (const host::ProgramEnd& end) {
        return host::EndBeforeTheRun(o.transcript, end);
    }
    settings.headless = o.headless;
    if (o.haveClock) settings.clock = o.clock;
    if (o.haveDate) settings.date = o.date;
    settings.transcript = o.transcript;
    settings.screenshot = o.screenshot;
    settings.drives = o.drives;
    if (o.haveSize) {
        settings.width = o.width;
        settings.height = o.height;
    }
    settings.reportPaints = o.reportPaints;

    std::string tail;
    for (const auto& part : o.tail) {
        if (!tail.empty()) tail += ' ';
        tail += part;
    }
    return host::RunWithScreen(std::move(settings), [&] { return ProgramMain(tail, live); });
}

}  // namespace vespra::launch
