// Xvfb is started with -displayfd so it picks a free display itself and tells us which once it is
// ready to take clients: no guessing of numbers, no waiting on a socket file.
#include "ClientHarness.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <thread>

// Gives windowed tests one X server process per program, a game run stepped frame by frame, and
// colour measures over rectangles of a picture. NeedXServer has to run before a WindowedRun is
// built, since it sets the DISPLAY and SDL_AUDIODRIVER variables in this process. The run's
// constructor opens the window host, launches the app and attaches the two. If either step fails
// it stops there and keeps the reason in mError, so a test checks Error() before it steps frames
// or reaches for the world.
extern char** environ;

namespace fd::test {

namespace {

class XServer {
public:
    XServer() { Start(); }
    ~XServer() {
        // mPid stays -1 when nothing was spawned, and kill with -1 would signal every process this
        // user may signal. The waitpid reaps the child so no zombie is left.
        if (mPid > 0) {
            kill(mPid, SIGTERM);
            waitpid(mPid, nullptr, 0);
        }
    }
    const std::string& Why() const { return mWhy; }

private:
    void Start() {
        int fds[2];
        if (pipe(fds) != 0) {
            mWhy = std::string("pipe: ") + std::strerror(errno);
            return;
        }
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        // The child needs only the write end. It inherits that descriptor under the same number,
        // which is why the number can be passed as text after -displayfd.
        posix_spawn_file_actions_addclose(&actions, fds[0]);
        const int devnull = open("/dev/null", O_WRONLY);
        if (devnull >= 0) {
            posix_spawn_file_actions_adddup2(&actions, devnull, 1);
            posix_spawn_file_actions_adddup2(&actions, devnull, 2);
        }
        const std::string fd = std::to_string(fds[1]);
        std::vector<std::string> args = {"Xvfb", "-displayfd",  fd,          "-screen",
                                         "0",    "1280x720x24", "-nolisten", "tcp"};
        std::vector<char*> argv;
        // argv points into the strings of args, so args must stay alive and unchanged until the
        // spawn call returns.
        for (auto& a : args) argv.push_back(a.data());
        argv.push_back(nullptr);
        // posix_spawnp returns its error number instead of setting errno, so the message below is
        // built from rc.
        const int rc = posix_spawnp(&mPid, "Xvfb", &actions, nullptr, argv.data(), environ);
        posix_spawn_file_actions_destroy(&actions);
        if (devnull >= 0) close(devnull);
        // With the parent's copy of the write end closed, a server that dies early makes read
        // return 0 and ends the loop, instead of leaving it to run until the deadline.
        close(fds[1]);
        if (rc != 0) {
            mPid = -1;
            close(fds[0]);
            mWhy = std::string("Xvfb would not start (install xvfb): ") + std::strerror(rc);
            return;
        }
        // The display number arrives as a line once the server is ready.
        std::string number;
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        // The line may come in pieces, so reading goes on until the newline. The 200 ms poll keeps
        // the deadline checked even when nothing arrives.
        while (number.find('\n') == std::string::npos && std::chrono::steady_clock::now() < deadline) {
            pollfd p{fds[0], POLLIN, 0};
            if (poll(&p, 1, 200) <= 0) continue;
            char buffer[32];
            const ssize_t n = read(fds[0], buffer, sizeof buffer);
            if (n <= 0) break;
            number.append(buffer, static_cast<size_t>(n));
        }
        close(fds[0]);
        if (number.find('\n') == std::string::npos) {
            mWhy = "Xvfb did not report a display";
            return;
        }
        // Cuts the newline and anything after it: "99\n" becomes DISPLAY ":99".
        number.erase(number.find('\n'));
        setenv("DISPLAY", (":" + number).c_str(), 1);
        setenv("SDL_AUDIODRIVER", "dummy", 1);
    }

    pid_t mPid = -1;
    std::string mWhy;
};

}  // namespace

std::string NeedXServer() {
    // A function-local static is built on the first call only and destroyed at program exit, so
    // later calls return the first outcome, success or failure, without another attempt.
    static XServer server;
    return server.Why();
}

WindowedRun::WindowedRun(const std::string& scene, std::vector<std::pair<std::string, int>> settings,
                         glm::ivec2 size, std::filesystem::path sceneDir)
    : mDir("fd_client") {
    client::WindowOptions w;
    w.width = size.x;
    w.height = size.y;
    w.fixedSteps = true;
    w.openLinks = false;
    // On a machine loaded with other test processes the server can refuse a connection for a moment
    // after reporting it is ready; a run asks it again before it counts as no window.
    for (int attempt = 0; attempt < 4; ++attempt) {
        Result<std::unique_ptr<client::ClientHost>> opened = client::ClientHost::Open(w);
        mError = opened.Error();
        if (opened) mHost = std::move(opened).Value();
        // Only a "cannot be reached" error is tried again; other errors end the loop at once. Four
        // failed attempts sleep for about a second in total.
        if (mHost || mError.find("cannot be reached") == std::string::npos) break;
        std::this_thread::sleep_for(std::chrono::milliseconds(250));
    }
    if (!mHost) return;
    AppOptions options;
    options.firstScene = scene;
    options.dataDir = mDir.path;
    options.settings = std::move(settings);
    if (!sceneDir.empty()) options.sceneDir = std::move(sceneDir);
    Result<std::unique_ptr<App>> launch = App::Launch(options);
    if (!launch) {
        mError = launch.Error();
        return;
    }
    mApp = std::move(launch).Value();
    mHost->Attach(*mApp);
}

void WindowedRun::Frames(int frames) {
    for (int i = 0; i < frames; ++i) {
        mHost->BeginFrame();
        mApp->Frame(static_cast<float>(mHost->FrameSeconds(dt)));
        mHost->EndFrame(false);
    }
}

void WindowedRun::WaitForAds() {
    // At the default dt of 1/60 this is about 600 frames. A card that is missing or inactive
    // returns before a frame is stepped.
    for (int i = 0; i < static_cast<int>(10.0f / dt); ++i) {
        const SceneObject* card = GetWorld().Find("AdManager/AdScreen/AdCard");
        if (!card || !card->ActiveInHierarchy()) return;
        Frames(1);
    }
    ADD_FAILURE() << "an ad's card stayed on the screen for 10 s";
}

SceneObject& WindowedRun::Obj(const std::string& path) {
    SceneObject* o = GetWorld().Find(path);
    // Throwing lets the method return a reference, so callers need no null check and a wrong path
    // ends the test with its name.
    if (!o) throw std::runtime_error("no object " + path);
    return *o;
}

glm::vec4 MeanColour(const client::Image& image, glm::ivec2 from, glm::ivec2 to) {
    glm::dvec4 sum(0.0);
    int n = 0;
    // The rectangle is clipped to the image: a from.x of -4 starts at column 0. One wholly outside
    // leaves n at 0, and the zero vector is returned instead of dividing by zero.
    for (int y = std::max(from.y, 0); y < std::min(to.y, image.height); ++y)
        for (int x = std::max(from.x, 0); x < std::min(to.x, image.width); ++x, ++n) {
            const std::uint8_t* p = image.At(x, y);
            sum += glm::dvec4(p[0], p[1], p[2], p[3]) / 255.0;
        }
    return n ? glm::vec4(sum / static_cast<double>(n)) : glm::vec4(0.0f);
}

int CountNear(const client::Image& image, glm::ivec2 from, glm::ivec2 to, glm::vec3 colour, float tolerance) {
    int n = 0;
    for (int y = std::max(from.y, 0); y < std::min(to.y, image.height); ++y)
        for (int x = std::max(from.x, 0); x < std::min(to.x, image.width); ++x) {
            const std::uint8_t* p = image.At(x, y);
            const glm::vec3 c = glm::vec3(p[0], p[1], p[2]) / 255.0f;
            // Each channel must be within tolerance on its own. For white at 0.1, a pixel counts
            // when its red, green and blue bytes are all 230 or more.
            if (glm::all(glm::lessThanEqual(glm::abs(c - colour), glm::vec3(tolerance)))) ++n;
        }
    return n;
}

}  // namespace fd::test
