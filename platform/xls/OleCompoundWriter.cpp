#include "platform/xls/OleCompoundWriter.h"

#include <gsf/gsf-outfile-msole.h>
#include <gsf/gsf-outfile.h>
#include <gsf/gsf-output-memory.h>
#include <gsf/gsf-utils.h>
#include <memory>
#include <mutex>

namespace {

struct GObjectUnref {
    void operator()(void* object) const { g_object_unref(object); }
};
template <typename T> using GPtr = std::unique_ptr<T, GObjectUnref>;

QString ErrorOf(GsfOutput* output, const char* what)
{
    const GError* e = output ? gsf_output_error(output) : nullptr;
    return e && e->message ? QString::fromUtf8(e->message) : QString::fromLatin1(what);
}

// Closes an output that is still open (an early return leaves it so).
void CloseQuietly(GsfOutput* output)
{
    if (output && !gsf_output_is_closed(output))
        gsf_output_close(output);
}

} // namespace

QByteArray OleCompoundWriter::SingleStreamFile(
    const QString& name, const QByteArray& data, const ClassId& rootClass, QString* error)
{
    static std::once_flag initialised;
    std::call_once(initialised, [] { gsf_init(); });

    const auto fail = [error](const QString& why) {
        if (error)
            *error = why;
        return QByteArray();
    };

    GPtr<GsfOutput> sink(gsf_output_memory_new());
    if (!sink)
        return fail(QStringLiteral("cannot make a memory output"));
    GPtr<GsfOutfile> root(gsf_outfile_msole_new(sink.get()));
    if (!root)
        return fail(ErrorOf(sink.get(), "cannot start the compound document"));
    gsf_outfile_msole_set_class_id(GSF_OUTFILE_MSOLE(root.get()), rootClass.data());

    const QByteArray streamName = name.toUtf8();
    GPtr<GsfOutput> stream(gsf_outfile_new_child(root.get(), streamName.constData(), FALSE));
    if (!stream) {
        CloseQuietly(GSF_OUTPUT(root.get()));
        return fail(ErrorOf(GSF_OUTPUT(root.get()), "cannot add the stream"));
    }
    const bool written
        = gsf_output_write(stream.get(), gsize(data.size()), reinterpret_cast<const guint8*>(data.constData()))
        && gsf_output_close(stream.get());
    if (!written) {
        const QString why = ErrorOf(stream.get(), "cannot write the stream");
        CloseQuietly(stream.get());
        CloseQuietly(GSF_OUTPUT(root.get()));
        return fail(why);
    }
    if (!gsf_output_close(GSF_OUTPUT(root.get())))
        return fail(ErrorOf(GSF_OUTPUT(root.get()), "cannot finish the compound document"));
    CloseQuietly(sink.get());

    const auto size = gsf_output_size(sink.get());
    const guint8* bytes = gsf_output_memory_get_bytes(GSF_OUTPUT_MEMORY(sink.get()));
    if (!bytes || size <= 0)
        return fail(QStringLiteral("the compound document is empty"));
    return QByteArray(reinterpret_cast<const char*>(bytes), qsizetype(size));
}
