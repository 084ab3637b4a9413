/*
 * Boots a private copy of the diskette in qemu, with the test's files put on it beforehand and
 * fetched from it afterwards. While the machine runs, the host polls the image with mtype until
 * the batch's last file is complete, then connects to qemu's QMP socket, saves the screen memory
 * and tells qemu to quit. The image is read back only once the qemu process has ended. Problems up
 * to the end of the batch mostly return at once, while a timeout and later problems are gathered
 * into one text, so that the files still come back.
 */
#include "tests/dos/freedos_run.h"

#include "tests/dos/fat_image.h"

#include <fcntl.h>
#include <signal.h>
#include <stdlib.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <vector>

namespace fs = std::filesystem;

namespace {

// The shell's own end of the boot: the test's batch, then the file that
// says it is over. PAUSE keeps the prompt off the screen until qemu quits.
const char *const Autoexec = "@ECHO OFF\r\nCALL RUN.BAT\r\nECHO done>DONE.TXT\r\nPAUSE>NUL\r\n";


bool Shell(const std::string &command)
{
    return system(command.c_str()) == 0;
}

// Monotonic, so that a change of the host's date neither cuts a wait short nor stretches it.
double Now()
{
    timespec t;
    clock_gettime(CLOCK_MONOTONIC, &t);
    return t.tv_sec + t.tv_nsec / 1e9;
}

void Sleep(double seconds)
{
    // 0.05 becomes 0 s and about 50,000,000 ns; the nanoseconds must stay below one second.
    timespec t = {(time_t)seconds, (long)((seconds - (time_t)seconds) * 1e9)};
    nanosleep(&t, nullptr);
}

pid_t StartQemu(const std::vector<std::string> &args, const std::string &log)
{
    pid_t pid = fork();
    // The parent returns here, with -1 if fork failed; what follows runs in the child alone.
    if (pid != 0)
        return pid;
    int out = open(log.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    int in = open("/dev/null", O_RDONLY);
    if (out >= 0 && in >= 0) {
        dup2(in, 0);
        dup2(out, 1);
        dup2(out, 2);
    }
    std::vector<char *> argv;
    for (const std::string &a : args)
        argv.push_back(const_cast<char *>(a.c_str()));
    argv.push_back(nullptr);
    execvp(argv[0], argv.data());
    // Reached only when execvp fails. Returning instead would leave a second copy of the test
    // running; this way the caller sees that qemu ended early.
    _exit(127);
}

// Waits up to seconds for pid to end; kills it if it does not.
void Reap(pid_t pid, double seconds)
{
    for (double end = Now() + seconds; Now() < end; Sleep(0.05))
        if (waitpid(pid, nullptr, WNOHANG) == pid)
            return;
    // The second waitpid blocks until the killed process is gone, so no zombie is left and nothing
    // still writes to the image.
    kill(pid, SIGKILL);
    waitpid(pid, nullptr, 0);
}

// A QMP conversation: one command a line, answered by a line holding
// "return" or "error" (events in between are skipped).
struct Qmp {
    int Fd = -1;
    std::string Pending;

    bool Connect(const std::string &path)
    {
        // Tries for up to 10 s, with a new socket for each attempt.
        for (double end = Now() + 10; Now() < end; Sleep(0.05)) {
            Fd = socket(AF_UNIX, SOCK_STREAM, 0);
            sockaddr_un address = {};
            address.sun_family = AF_UNIX;
            snprintf(address.sun_path, sizeof address.sun_path, "%s", path.c_str());
            // qemu speaks first, with a greeting that holds "QMP", and takes other commands only
            // after qmp_capabilities.
            if (connect(Fd, (sockaddr *)&address, sizeof address) == 0)
                return ReadLine().find("QMP") != std::string::npos &&
                       Execute("{\"execute\":\"qmp_capabilities\"}");
            close(Fd);
            Fd = -1;
        }
        return false;
    }

    std::string ReadLine()
    {
        char buffer[512];
        size_t at;
        // One read may bring half a line or several lines; what follows the first newline stays in
        // Pending for the next call.
        while ((at = Pending.find('\n')) == std::string::npos) {
            ssize_t n = read(Fd, buffer, sizeof buffer);
            // The empty string stands for a closed or failed connection, and Execute takes it as
            // failure.
            if (n <= 0)
                return "";
            Pending.append(buffer, n);
        }
        std::string line = Pending.substr(0, at);
        Pending.erase(0, at + 1);
        return line;
    }

    bool Execute(const std::string &command)
    {
        std::string line = command + "\n";
        if (write(Fd, line.data(), line.size()) != (ssize_t)line.size())
            return false;
        for (;;) {
            std::string answer = ReadLine();
            if (answer.empty() || answer.find("\"error\"") != std::string::npos)
                return false;
            if (answer.find("\"return\"") != std::string::npos)
                return true;
        }
    }

    ~Qmp()
    {
        if (Fd >= 0)
            close(Fd);
    }
};

// qemu itself writes the file, from the guest's physical memory.
std::string PmemSave(unsigned address, unsigned size, const std::string &file)
{
    return "{\"execute\":\"pmemsave\",\"arguments\":{\"val\":" + std::to_string(address) +
           ",\"size\":" + std::to_string(size) + ",\"filename\":\"" + file + "\"}}";
}

std::string ReadAll(const std::string &path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// The text page at B8000h and the cursor of page 0 (column, row at
// 0040:0050h) as SCRDUMP writes them; false when QMP failed.
bool SaveScreen(Qmp &qmp, const std::string &dir, const std::string &screen)
{
    std::string cells = dir + "/cells", cursor = dir + "/cursor";
    // 80 * 25 cells of two bytes, character and attribute, make 4000; 0040:0050h is 40h * 16 + 50h
    // = 450h.
    if (!qmp.Execute(PmemSave(0xB8000, 4000, cells)) || !qmp.Execute(PmemSave(0x450, 2, cursor)))
        return false;
    std::string at = ReadAll(cursor);
    if (at.size() != 2)
        return false;
    // Memory holds the column first, so the two bytes are swapped to give row, then column.
    std::ofstream(screen, std::ios::binary) << ReadAll(cells) << at[1] << at[0];
    return true;
}

}  // namespace

std::string RunFreeDos(const std::string &folder, const FreeDosRun &run)
{
    std::string dir = folder + "/qemu";
    std::string image = dir + "/A.IMG", driveB = folder + "/B.IMG";
    std::error_code error;
    // A folder that exists already is no error here: a caller may have put a diskette for drive B:
    // into it. An A.IMG left in it makes copy_file fail, so each folder serves one boot.
    fs::create_directory(dir, error);
    if (error || !fs::copy_file(run.Image, image, error))
        return "cannot copy " + run.Image + " to " + image;
    // The copy takes over the permissions of the original, which may be read-only, and both mtools
    // and qemu must write to it.
    fs::permissions(image, fs::perms::owner_read | fs::perms::owner_write);
    std::ofstream(dir + "/AUTOEXEC.BAT", std::ios::binary) << Autoexec;

    std::string files = ShellQuoted(dir + "/AUTOEXEC.BAT"), readOnly;
    for (const fs::directory_entry &entry : fs::directory_iterator(folder)) {
        std::string name = entry.path().filename().string();
        // The qemu folder is left out because it holds the very image being filled.
        if (entry.is_directory() && entry.path() != dir)
            files += " " + ShellQuoted(entry.path().string());
        if (!entry.is_regular_file() || name == "B.IMG")
            continue;
        files += " " + ShellQuoted(entry.path().string());
        if ((entry.status().permissions() & fs::perms::owner_write) == fs::perms::none)
            readOnly += " " + ShellQuoted("::" + name);
    }
    std::string mtools = "mcopy -s -o -i " + ShellQuoted(image) + " " + files + " :: > " +
                         ShellQuoted(dir + "/mtools.log") + " 2>&1";
    if (!Shell(mtools))
        return "mcopy failed: " + ReadAll(dir + "/mtools.log");
    // The attribute can be set only now that the files are on the image.
    if (!readOnly.empty() && !Shell("mattrib -i " + ShellQuoted(image) + " +r" + readOnly))
        return "mattrib failed";

    std::string socket = dir + "/qmp.sock";
    // With wait=off the machine boots without waiting for a QMP client; clock=vm makes the CMOS
    // clock follow the guest's time, not the host's.
    std::vector<std::string> args = {
        "qemu-system-i386", "-m", "16", "-display", "none", "-nic", "none",
        "-no-reboot", "-drive", "file=" + image + ",format=raw,if=floppy,index=0",
        "-boot", "a", "-rtc", "base=" + run.RtcBase + ",clock=vm",
        "-qmp", "unix:" + socket + ",server=on,wait=off"};
    if (run.With == Bios::Bochs)
        args.insert(args.end(), {"-M", "isapc", "-bios", "/usr/share/bochs/BIOS-bochs-latest",
                                 "-vga", "std", "-device",
                                 "loader,file=/usr/share/vgabios/vgabios.bin,addr=0xc0000,force-raw=on"});
    else
        args.insert(args.end(), {"-M", "pc"});
    if (fs::exists(driveB))
        args.insert(args.end(), {"-drive", "file=" + driveB + ",format=raw,if=floppy,index=1"});
    args.insert(args.end(), run.QemuArgs.begin(), run.QemuArgs.end());
    pid_t qemu = StartQemu(args, dir + "/qemu.log");
    if (qemu < 0)
        return "cannot start qemu";

    // The batch is done when its last file is there and closed, its text
    // written: DOS makes the file's entry when it creates the file, and
    // a machine that quit then would leave its last writes undone.
    std::string doneText = dir + "/done.txt";
    std::string done = "mtype -i " + ShellQuoted(image) + " ::DONE.TXT > " +
                       ShellQuoted(doneText) + " 2>/dev/null";
    std::string problem;
    for (double end = Now() + run.TimeoutSeconds;; Sleep(0.2)) {
        if (Shell(done) && ReadAll(doneText) == "done\r\n")
            break;
        // This waitpid has already collected the process, so Reap must not follow.
        if (waitpid(qemu, nullptr, WNOHANG) == qemu)
            return "qemu ended early: " + ReadAll(dir + "/qemu.log");
        if (Now() > end) {
            // A timeout does not return: the screen and the files show how far the batch came.
            problem = "no DONE.TXT after " + std::to_string(run.TimeoutSeconds) + " s";
            break;
        }
    }
    {
        // The block closes the connection before Reap. If QMP failed, no quit was sent, and Reap
        // kills qemu after its 10 s.
        Qmp qmp;
        if (!qmp.Connect(socket) || !SaveScreen(qmp, dir, folder + "/SCREEN.QMP"))
            problem += problem.empty() ? "QMP failed" : ", QMP failed";
        else
            qmp.Execute("{\"execute\":\"quit\"}");
    }
    Reap(qemu, 10);

    // Only after Reap, when qemu can no longer change the image under mcopy.
    if (!CopyFilesOut(image, folder))
        problem += (problem.empty() ? "mcopy back failed: " : ", mcopy back failed: ") +
                   ReadAll(image + ".log");
    if (fs::exists(driveB) && !CopyFilesOut(driveB, folder + "/B"))
        problem += (problem.empty() ? "mcopy of B: failed: " : ", mcopy of B: failed: ") +
                   ReadAll(driveB + ".log");
    return problem;
}
