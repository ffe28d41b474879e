/*
 * Builds a compound document in memory with libgsf, which is reached only through function
 * pointers resolved at run time. The first call loads the library and fills the table; a failed
 * load is remembered, so later calls return the same error text without trying again. Three
 * outputs are stacked: the memory sink, the document root on top of it and the stream inside the
 * root. They are closed from the innermost outwards, and only then are the finished bytes copied
 * out of the sink.
 */
#include "platform/xls/OleCompoundWriter.h"

#include "platform/module/ProgramModule.h"

#include <QLibrary>
#include <gsf/gsf-outfile-msole.h>
#include <gsf/gsf-outfile.h>
#include <gsf/gsf-output-memory.h>
#include <gsf/gsf-utils.h>
#include <memory>
#include <mutex>

namespace {

// libgsf (and the GLib object libraries it brings) is loaded when the first compound
// document is written, not when the program starts: most sessions never export a list,
// and the start-up does not pay for loading and relocating ten libraries.
struct GsfApi {
    // Null unless the library was loaded and every symbol found; SingleStreamFile tests this one
    // pointer on behalf of the whole table.
    decltype(&gsf_init) init = nullptr;
    decltype(&gsf_output_memory_new) memoryNew = nullptr;
    decltype(&gsf_output_memory_get_bytes) memoryBytes = nullptr;
    decltype(&gsf_outfile_msole_new) msoleNew = nullptr;
    decltype(&gsf_outfile_msole_set_class_id) msoleSetClassId = nullptr;
    decltype(&gsf_outfile_new_child) newChild = nullptr;
    decltype(&gsf_output_write) write = nullptr;
    decltype(&gsf_output_close) close = nullptr;
    decltype(&gsf_output_is_closed) isClosed = nullptr;
    decltype(&gsf_output_error) error = nullptr;
    decltype(&gsf_output_size) size = nullptr;
    decltype(&g_object_unref) unref = nullptr;
    QString loadError;
};

const GsfApi& Gsf()
{
    static GsfApi api;
    static std::once_flag loaded;
    // Other threads wait here until the first has copied the finished table into `api`, so none
    // sees it half filled.
    std::call_once(loaded, [] {
        // Kept loaded for the rest of the process: GLib types cannot be unregistered.
        static QLibrary library(QStringLiteral("gsf-1"), 114);
        QLibrary* gsf = &library;
        gsf->setLoadHints(QLibrary::PreventUnloadHint);
        GsfApi a;
        const bool ok = gsf->load() && ResolveSymbol(*gsf, "gsf_init", a.init)
            && ResolveSymbol(*gsf, "gsf_output_memory_new", a.memoryNew)
            && ResolveSymbol(*gsf, "gsf_output_memory_get_bytes", a.memoryBytes)
            && ResolveSymbol(*gsf, "gsf_outfile_msole_new", a.msoleNew)
            && ResolveSymbol(*gsf, "gsf_outfile_msole_set_class_id", a.msoleSetClassId)
            && ResolveSymbol(*gsf, "gsf_outfile_new_child", a.newChild) && ResolveSymbol(*gsf, "gsf_output_write", a.write)
            && ResolveSymbol(*gsf, "gsf_output_close", a.close) && ResolveSymbol(*gsf, "gsf_output_is_closed", a.isClosed)
            && ResolveSymbol(*gsf, "gsf_output_error", a.error) && ResolveSymbol(*gsf, "gsf_output_size", a.size)
            && ResolveSymbol(*gsf, "g_object_unref", a.unref);
        if (!ok) {
            // Drops the pointers resolved before the failure, so `init` is null again after a
            // partial load.
            a = GsfApi();
            a.loadError = QStringLiteral("libgsf cannot be used: %1").arg(gsf->errorString());
        } else {
            a.init();
        }
        api = a;
    });
    return api;
}

// unique_ptr skips its deleter for null, and a non-null object can only come from a loaded table,
// so `unref` is set here.
struct GObjectUnref {
    void operator()(void* object) const { Gsf().unref(object); }
};
template <typename T> using GPtr = std::unique_ptr<T, GObjectUnref>;

// The library's checked casts call into it by name; the objects are of these types.
GsfOutput* AsOutput(GsfOutfile* file)
{
    return reinterpret_cast<GsfOutput*>(file);
}

QString ErrorOf(GsfOutput* output, const char* what)
{
    // Falls back to `what` when the output has no error or the error has no message. The text is
    // copied, since the GError belongs to the output.
    const GError* e = output ? Gsf().error(output) : nullptr;
    return e && e->message ? QString::fromUtf8(e->message) : QString::fromLatin1(what);
}

// Closes an output that is still open (an early return leaves it so).
void CloseQuietly(GsfOutput* output)
{
    if (output && !Gsf().isClosed(output))
        Gsf().close(output);
}

} // namespace

QByteArray OleCompoundWriter::SingleStreamFile(
    const QString& name, const QByteArray& data, const ClassId& rootClass, QString* error)
{
    const auto fail = [error](const QString& why) {
        if (error)
            *error = why;
        return QByteArray();
    };
    const GsfApi& gsf = Gsf();
    if (!gsf.init)
        return fail(gsf.loadError);

    GPtr<GsfOutput> sink(gsf.memoryNew());
    if (!sink)
        return fail(QStringLiteral("cannot make a memory output"));
    GPtr<GsfOutfile> root(gsf.msoleNew(sink.get()));
    if (!root)
        return fail(ErrorOf(sink.get(), "cannot start the compound document"));
    gsf.msoleSetClassId(reinterpret_cast<GsfOutfileMSOle*>(root.get()), rootClass.data());

    const QByteArray streamName = name.toUtf8();
    // FALSE asks for a stream; TRUE would make a directory.
    GPtr<GsfOutput> stream(gsf.newChild(root.get(), streamName.constData(), FALSE));
    if (!stream) {
        CloseQuietly(AsOutput(root.get()));
        return fail(ErrorOf(AsOutput(root.get()), "cannot add the stream"));
    }
    // The close is skipped when the write fails, and its own failure counts too. The stream has to
    // be closed before the root that contains it.
    const bool written
        = gsf.write(stream.get(), gsize(data.size()), reinterpret_cast<const guint8*>(data.constData()))
        && gsf.close(stream.get());
    if (!written) {
        // Taken before the closing calls below, so the message belongs to the step that failed.
        const QString why = ErrorOf(stream.get(), "cannot write the stream");
        CloseQuietly(stream.get());
        CloseQuietly(AsOutput(root.get()));
        return fail(why);
    }
    // Closing the root completes the document in the sink; before this the sink does not hold a
    // usable file.
    if (!gsf.close(AsOutput(root.get())))
        return fail(ErrorOf(AsOutput(root.get()), "cannot finish the compound document"));
    CloseQuietly(sink.get());

    const auto size = gsf.size(sink.get());
    const guint8* bytes = gsf.memoryBytes(reinterpret_cast<GsfOutputMemory*>(sink.get()));
    if (!bytes || size <= 0)
        return fail(QStringLiteral("the compound document is empty"));
    // Makes a deep copy, because the buffer belongs to the sink, which is released on return after
    // the stream and the root.
    return QByteArray(reinterpret_cast<const char*>(bytes), qsizetype(size));
}
