/*
 * Captures a fault as a minidump, a text report and a picture of the screen, packs these into a
 * zip archive and shows a dialog whose answer decides whether the process ends. ExceptFun drives
 * this in a fixed order, since the archive needs the three files and the dialog needs the archive.
 * One base path ties the files together, and each adds its own extension. The steps are kept
 * apart, so one that throws costs its own part of the report and not the rest.
 */
#include "FaultPost/QNTryCatch.h"

#include <cairo.h>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <fcntl.h>
#include <filesystem>
#include <fmt/format.h>
#include <system_error>
#include <unistd.h>

#include "CaptureState.h"
#include "Dialog_QNNetError.h"
#include "MiniDumpWriter.h"
#include "ToolChest/QnMfcFun.h"
#include "Ui/MessageBox.h"
#include "Ui/Resources.h"
#include "Ui/Screen.h"
#include "Ui/WinApi.h"
#include "Win/Paths.h"
#include "Win/System.h"
#include "ZipLayer/ZipArchiveManager.h"

namespace fs = std::filesystem;

HINSTANCE FaultPostModuleHandle();

CQNTryCatch* CQNTryCatch::m_pInstance = nullptr;

namespace {

// The image encoders available here.
struct Encoder {
    const char* mimeType;
    CLSID clsid;
};
const Encoder kEncoders[] = {
    {"image/png", {0x557CF406, 0x1A04, 0x11D3, {0x9A, 0x73, 0x00, 0x00, 0xF8, 0x1E, 0xF3, 0x2E}}},
};

bool IsZero(const CLSID& id)
{
    static const CLSID zero{};
    return std::memcmp(&id, &zero, sizeof id) == 0;
}

// Runs one step of the capture; whatever it raises is dropped, so the
// capture goes on with the next step.
template <class F>
void Step(F f)
{
    try {
        f();
    } catch (...) {
    }
}

void MoveFile(const std::string& from, const std::string& to)
{
    std::error_code ec;
    fs::rename(from, to, ec);
    // A rename cannot cross file systems, so a dump staged on another one has to be copied
    // instead.
    if (!ec) return;
    fs::copy_file(from, to, fs::copy_options::overwrite_existing, ec);
    fs::remove(from, ec);
}

}  // namespace

CQNTryCatch::CQNTryCatch() : m_encoderClsid{}, m_pCloseAppFun(nullptr), m_pProjectInfoFun(nullptr)
{
    // The id stays all zero when no encoder matches, and CDC2JPEG_File takes zero to mean that it
    // cannot encode.
    GetEncoderClsid("image/png", m_encoderClsid);
    std::srand(static_cast<unsigned>(std::time(nullptr)) ^ static_cast<unsigned>(getpid()));
}

CQNTryCatch::~CQNTryCatch()
{
    m_pCloseAppFun = nullptr;
}

CQNTryCatch* CQNTryCatch::Instance()
{
    if (!m_pInstance) m_pInstance = new CQNTryCatch();
    return m_pInstance;
}

// Clears the pointer too, so a later Instance call makes a new object, with no callbacks set and
// the encoder looked up again.
void CQNTryCatch::Release()
{
    delete m_pInstance;
    m_pInstance = nullptr;
}

// Returns the encoder's place in kEncoders, so "image/png" gives 0. For an unknown type it returns
// -1 and leaves clsid as it was.
int CQNTryCatch::GetEncoderClsid(const std::string& mimeType, CLSID& clsid)
{
    int index = 0;
    for (const Encoder& e : kEncoders) {
        if (mimeType == e.mimeType) {
            clsid = e.clsid;
            return index;
        }
        ++index;
    }
    return -1;
}

// The widths are minimums: 2024, 3, 5, 9, 7, 2, 45, 8 gives the name "2024-03-05-09-07-02-45-08.",
// while 123 milliseconds take three digits. The name ends in a dot, so callers append a bare
// extension such as "dmp".
std::string CQNTryCatch::MakeBasePath(const std::string& dataFolder, int year, int month, int day, int hour,
                                      int minute, int second, int milliseconds, int random)
{
    return qnwin::JoinPath(dataFolder, "temp",
                           fmt::format("{:04d}-{:02d}-{:02d}-{:02d}-{:02d}-{:02d}-{:02d}-{:02d}.", year, month,
                                       day, hour, minute, second, milliseconds, random));
}

int CQNTryCatch::ExceptFun(EXCEPTION_POINTERS* info, void (*fn)())
{
    // A set flag means that a capture has already begun, so a fault raised by the capture itself
    // ends the process here instead of starting another one.
    if (qnfault::detail::g_captureFlag == 1) {
        std::fflush(nullptr);
        qnfault::detail::EndProcessNow();
    }
    qnfault::detail::g_captureFlag = 1;

    SYSTEMTIME now{};
    GetLocalTime(&now);
    std::string dataFolder = QnMfc::Fun::GetSysDataPath();
    std::string base = MakeBasePath(dataFolder, now.wYear, now.wMonth, now.wDay, now.wHour, now.wMinute,
                                    now.wSecond, now.wMilliseconds, std::rand() % 100);
    // The folder is part of the installation; made again when it went
    // missing, so the report is not lost.
    Step([&] { qnwin::CreateDirectories(qnwin::JoinPath(dataFolder, "temp")); });
    // The files go to the folder as it is spelled on disk ("Temp" serves
    // for "temp"), all four beside each other.
    Step([&] { base = qnwin::ResolvePath(base); });

    // Minidump: the one the fault handler wrote at the fault, else one of
    // the given information (named by its signal, as Linux dumps are), else
    // an empty file.
    Step([&] {
        std::string dump = base + "dmp";
        std::string staged;
        if (qnfault::detail::TakeStagedDump(staged)) {
            MoveFile(staged, dump);
            return;
        }
        int fd = ::open(dump.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
        if (fd < 0) return;
        // Without a context nothing is written and the file just created stays empty. Without an
        // exception record the dump still has the thread and its context, with code, flags and
        // address left at 0.
        if (info && info->ContextRecord) {
            qnfault::DumpException d;
            d.threadId = GetCurrentThreadId();
            d.context = info->ContextRecord;
            if (info->ExceptionRecord) {
                d.code = static_cast<std::uint32_t>(
                    qnfault::detail::SignalOfExceptionCode(info->ExceptionRecord->ExceptionCode));
                d.flags = info->ExceptionRecord->ExceptionFlags;
                d.address = reinterpret_cast<std::uint64_t>(info->ExceptionRecord->ExceptionAddress);
            }
            qnfault::WriteMiniDump(fd, d);
        }
        ::close(fd);
    });

    if (fn) Step(fn);
    Step([&] { CreateSystemInfoFile(base + "txt"); });
    Step([&] { CreateScreenPic(base + "png"); });
    Step([&] { ZipFiles(base + "zip", {base + "dmp", base + "txt", base + "png"}); });

    // Stays 1 when the dialog throws before giving its answer, so the process then ends rather
    // than running on after a fault.
    int endApplication = 1;
    Step([&] {
        qnui::ResourceScope resources(FaultPostModuleHandle());
        CDialog_QNNetError dialog;
        dialog.m_strZipFile = base + "zip";
        dialog.DoModal();
        endApplication = dialog.m_nExitApp;
    });
    if (endApplication == 1) {
        std::fflush(nullptr);
        qnfault::detail::EndProcessNow();
    }
    return EXCEPTION_EXECUTE_HANDLER;
}

int CQNTryCatch::ZipFiles(const std::string& zipPath, const std::vector<std::string>& files)
{
    // The archive is made by the first file that exists, so a missing file
    // does not lose the ones after it.
    bool created = false;
    for (const std::string& file : files) {
        if (!QnMfc::Fun::CheckFile(file)) continue;
        std::string title = fs::path(qnwin::ResolvePath(file)).filename().string();
        if (!CZipArchiveManager().AddFileToZip(zipPath, file, title, created ? 1 : 0)) {
            AfxMessageBox(fmt::format("压缩文件{}失败!", file), MB_OK);
            return 0;
        }
        created = true;
    }
    // Also reached when none of the files exist, in which case no archive has been made.
    return 1;
}

int CQNTryCatch::CreateScreenPic(const std::string& path)
{
    std::vector<unsigned char> png = qnui::Screen::Instance().CapturePngBytes();
    struct Reader {
        const std::vector<unsigned char>* data;
        std::size_t at = 0;
        static cairo_status_t Read(void* closure, unsigned char* out, unsigned int length)
        {
            auto* r = static_cast<Reader*>(closure);
            // Cairo wants exactly the bytes it asks for, so a request past the end is an error,
            // not a short read. An empty capture fails here on the first read and leads to the
            // blank picture below.
            if (r->at + length > r->data->size()) return CAIRO_STATUS_READ_ERROR;
            std::memcpy(out, r->data->data() + r->at, length);
            r->at += length;
            return CAIRO_STATUS_SUCCESS;
        }
    } reader{&png};
    cairo_surface_t* picture = cairo_image_surface_create_from_png_stream(&Reader::Read, &reader);
    // Cairo reports failure through a surface in an error state, not a null pointer, so the old
    // surface is destroyed before it is replaced. The new one has the screen's size, so the
    // frame's coordinates still fit.
    if (cairo_surface_status(picture) != CAIRO_STATUS_SUCCESS) {
        cairo_surface_destroy(picture);
        picture = cairo_image_surface_create(CAIRO_FORMAT_RGB24, qnui::Screen::Instance().Width(),
                                             qnui::Screen::Instance().Height());
    }

    HWND focus = ::GetFocus();
    RECT r{};
    if (focus && ::IsWindow(focus) && ::GetWindowRect(focus, &r)) {
        cairo_t* cr = cairo_create(picture);
        cairo_set_source_rgb(cr, 1.0, 0.0, 0.0);
        cairo_set_line_width(cr, 3.0);
        double left = r.left - 4, top = r.top - 4, right = r.right + 4, bottom = r.bottom + 4;
        cairo_move_to(cr, left, top);
        cairo_line_to(cr, left, bottom);
        cairo_line_to(cr, right, bottom);
        cairo_line_to(cr, right, top);
        cairo_line_to(cr, left, top);
        cairo_stroke(cr);
        cairo_destroy(cr);
    }
    CDC2JPEG_File(picture, path);
    cairo_surface_destroy(picture);
    return 1;
}

// Writes PNG data, whatever the method's name says. Without an encoder id or a picture the file is
// still made, but empty.
int CQNTryCatch::CDC2JPEG_File(_cairo_surface* picture, const std::string& path)
{
    std::vector<unsigned char> bytes;
    if (!IsZero(m_encoderClsid) && picture) {
        cairo_surface_flush(picture);
        cairo_surface_write_to_png_stream(
            picture,
            [](void* closure, const unsigned char* data, unsigned int length) {
                auto* out = static_cast<std::vector<unsigned char>*>(closure);
                out->insert(out->end(), data, data + length);
                return CAIRO_STATUS_SUCCESS;
            },
            &bytes);
    }
    FILE* f = std::fopen(qnwin::ResolvePath(path).c_str(), "wb");
    if (f) {
        if (!bytes.empty()) std::fwrite(bytes.data(), 1, bytes.size(), f);
        std::fclose(f);
    }
    return 1;
}
