#include "app/ImageRes.h"

#include "app/SvgEngineApi.h"
#include "platform/module/ProgramModule.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QImageReader>

#include <condition_variable>
#include <map>
#include <mutex>
#include <set>
#include <thread>

namespace {
QString Candidate(const char* folder, int id, const char* ext)
{
    return QStringLiteral(":/%1/%2.%3").arg(QLatin1String(folder)).arg(id).arg(QLatin1String(ext));
}

// Reads a raster image whose format its suffix names. Qt's automatic detection would
// load and ask every image-format plugin first (SVG, GIF, ICO, JPEG and their
// libraries), even for a PNG it decodes itself; naming the format loads only the
// plugin of that format, if it needs one.
QImage DecodeRasterImage(const QString& path)
{
    QImageReader reader(path, QFileInfo(path).suffix().toLower().toLatin1());
    reader.setAutoDetectImageFormat(false);
    return reader.read();
}

// Images being decoded ahead of their first use (PrefetchResImages), by path.
class Prefetched {
public:
    static Prefetched& Instance()
    {
        static Prefetched prefetched;
        return prefetched;
    }
    ~Prefetched() { Join(); }

    // Waits for the decoding to end. Also called as the application object goes, before
    // the image readers' own globals do.
    void Join()
    {
        std::thread worker;
        {
            std::lock_guard<std::mutex> lock(mutex_);
            worker = std::move(worker_);
        }
        if (worker.joinable())
            worker.join();
    }

    void Start(std::vector<QString> paths)
    {
        std::lock_guard<std::mutex> lock(mutex_);
        if (!pending_.empty())
            return; // the last set is still being decoded
        if (worker_.joinable())
            worker_.join(); // it has decoded its last image and takes the lock no more
        if (!postRoutineAdded_) {
            postRoutineAdded_ = true;
            qAddPostRoutine([] { Instance().Join(); });
        }
        pending_.insert(paths.begin(), paths.end());
        worker_ = std::thread([this, paths = std::move(paths)] {
            for (const QString& path : paths) {
                QImage image = DecodeRasterImage(path);
                std::lock_guard<std::mutex> lock(mutex_);
                ready_[path] = std::move(image);
                pending_.erase(path);
                decoded_.notify_all();
            }
        });
    }

    // The image at `path` when it is (or is being) decoded ahead; false otherwise.
    bool Take(const QString& path, QImage& image)
    {
        std::unique_lock<std::mutex> lock(mutex_);
        if (!ready_.count(path) && !pending_.count(path))
            return false;
        decoded_.wait(lock, [&] { return ready_.count(path) > 0; });
        const auto it = ready_.find(path);
        image = std::move(it->second);
        ready_.erase(it);
        return true;
    }

private:
    std::mutex mutex_;
    std::condition_variable decoded_;
    std::set<QString> pending_;
    std::map<QString, QImage> ready_;
    std::thread worker_;
    bool postRoutineAdded_ = false;
};

QImage ReadRasterImage(const QString& path)
{
    QImage image;
    if (Prefetched::Instance().Take(path, image))
        return image;
    return DecodeRasterImage(path);
}

// SVG images are drawn by a library of their own, loaded with the first one.
QImage RenderSvg(const QString& path, const QSize& size)
{
    static const auto render = ProgramModuleEntry<decltype(&QvRenderSvg)>(
        QStringLiteral("libqvsvg_engine.so"), "QvRenderSvg", "SVG images cannot be drawn");
    QImage image;
    if (!render || !render(&path, &size, &image))
        return {};
    return image;
}
}

QString ResImagePath(int id)
{
    for (const auto& [folder, ext] : { std::pair { "png", "png" }, { "svg", "svg" }, { "gif", "gif" } }) {
        QString path = Candidate(folder, id, ext);
        if (QFile::exists(path))
            return path;
    }
    return {};
}

QImage LoadResQImage(int id, const QSize& size)
{
    const QString path = ResImagePath(id);
    if (path.isEmpty())
        return {};
    if (path.endsWith(QLatin1String(".svg")))
        return RenderSvg(path, size);
    return ReadRasterImage(path);
}

QPixmap LoadResImage(int id, const QSize& size)
{
    QImage image = LoadResQImage(id, size);
    return image.isNull() ? QPixmap() : QPixmap::fromImage(image);
}

bool LoadImageResource(QImage& image, const QString& type, int id)
{
    image = QImage();
    const QString lower = type.toLower();
    if (!lower.isEmpty() && lower != QLatin1String("svg")) {
        const QString path = QStringLiteral(":/%1/%2.%1").arg(lower).arg(id);
        if (QFile::exists(path)) {
            image = ReadRasterImage(path);
            if (!image.isNull())
                return true;
        }
    }
    image = LoadResQImage(id);
    return !image.isNull();
}

bool LoadPngResource(int id, QImage& image)
{
    return LoadImageResource(image, QStringLiteral("PNG"), id);
}

void PrefetchResImages(const std::vector<int>& ids)
{
    std::vector<QString> paths;
    for (int id : ids) {
        const QString path = ResImagePath(id);
        if (!path.isEmpty() && !path.endsWith(QLatin1String(".svg")))
            paths.push_back(path);
    }
    if (!paths.empty())
        Prefetched::Instance().Start(std::move(paths));
}
