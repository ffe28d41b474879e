#pragma once
// Fills any protocol-buffer message, through reflection, with the values a hostile server
// may send in a well-formed reply: every integer at the smallest or largest value of its
// type, every text the same given bytes (empty, very long, a number at the edge of its
// range, bytes that are no valid text), every repeated field with the given number of
// entries, every nested message present and filled the same way.
#include <google/protobuf/descriptor.h>
#include <google/protobuf/message.h>

#include <cstdint>
#include <limits>
#include <string>

namespace qvtest {

struct HostileFill {
    bool largest = true; // integers, floats and flags at their largest (else smallest)
    std::string text; // every string and bytes field
    int entries = 1; // entries of each repeated field of the message itself
    int nestedEntries = 1; // entries of each repeated field inside a nested message
    int maxDepth = 6; // nested messages below this depth stay empty
};

namespace hostile_detail {

    template <class T> T Edge(bool largest)
    {
        return largest ? std::numeric_limits<T>::max() : std::numeric_limits<T>::lowest();
    }

    inline void FillMessage(google::protobuf::Message& m, const HostileFill& f, int depth);

    // Sets `value`, or adds it to a repeated field.
    template <class T>
    void Put(google::protobuf::Message& m, const google::protobuf::FieldDescriptor* fd, T value,
        void (google::protobuf::Reflection::*set)(
            google::protobuf::Message*, const google::protobuf::FieldDescriptor*, T) const,
        void (google::protobuf::Reflection::*add)(
            google::protobuf::Message*, const google::protobuf::FieldDescriptor*, T) const)
    {
        (m.GetReflection()->*(fd->is_repeated() ? add : set))(&m, fd, value);
    }

    // One value of the field: set, or added to a repeated field.
    inline void FillOne(
        google::protobuf::Message& m, const google::protobuf::FieldDescriptor* fd, const HostileFill& f, int depth)
    {
        using FD = google::protobuf::FieldDescriptor;
        using R = google::protobuf::Reflection;
        const bool big = f.largest;
        switch (fd->cpp_type()) {
        case FD::CPPTYPE_INT32:
            return Put(m, fd, Edge<std::int32_t>(big), &R::SetInt32, &R::AddInt32);
        case FD::CPPTYPE_INT64:
            return Put(m, fd, Edge<std::int64_t>(big), &R::SetInt64, &R::AddInt64);
        case FD::CPPTYPE_UINT32:
            return Put(m, fd, Edge<std::uint32_t>(big), &R::SetUInt32, &R::AddUInt32);
        case FD::CPPTYPE_UINT64:
            return Put(m, fd, Edge<std::uint64_t>(big), &R::SetUInt64, &R::AddUInt64);
        case FD::CPPTYPE_DOUBLE:
            return Put(m, fd, Edge<double>(big), &R::SetDouble, &R::AddDouble);
        case FD::CPPTYPE_FLOAT:
            return Put(m, fd, Edge<float>(big), &R::SetFloat, &R::AddFloat);
        case FD::CPPTYPE_BOOL:
            return Put(m, fd, big, &R::SetBool, &R::AddBool);
        case FD::CPPTYPE_ENUM: {
            const google::protobuf::EnumDescriptor* e = fd->enum_type();
            return Put(m, fd, e->value(big ? e->value_count() - 1 : 0), &R::SetEnum, &R::AddEnum);
        }
        case FD::CPPTYPE_STRING:
            return Put(m, fd, f.text, &R::SetString, &R::AddString);
        case FD::CPPTYPE_MESSAGE: {
            const R* r = m.GetReflection();
            FillMessage(fd->is_repeated() ? *r->AddMessage(&m, fd) : *r->MutableMessage(&m, fd), f, depth + 1);
            return;
        }
        }
    }

    inline void FillMessage(google::protobuf::Message& m, const HostileFill& f, int depth)
    {
        if (depth > f.maxDepth)
            return;
        const google::protobuf::Descriptor* d = m.GetDescriptor();
        for (int i = 0; i < d->field_count(); ++i) {
            const google::protobuf::FieldDescriptor* fd = d->field(i);
            const int values = !fd->is_repeated() ? 1 : depth == 0 ? f.entries : f.nestedEntries;
            for (int k = 0; k < values; ++k)
                FillOne(m, fd, f, depth);
        }
    }

} // namespace hostile_detail

// Clears `m` and fills every field of it as `f` says.
inline void FillHostile(google::protobuf::Message& m, const HostileFill& f)
{
    m.Clear();
    hostile_detail::FillMessage(m, f, 0);
}

} // namespace qvtest
