/*
 * Wraps plain functions as sink objects, so that a listener needs no class of its own. Each
 * factory moves its function into an adapter, which runs it on the calling thread for every
 * notification and then answers S_OK.
 */
#include "platform/component/Sinks.h"

namespace platform::component {

namespace {

class FunctionEventSink final : public IEventSink
{
public:
    explicit FunctionEventSink(std::function<void(DispId, const QVariantList&)> fn)
        : m_fn(std::move(fn))
    {
    }
    HResult Invoke(DispId dispid, const QVariantList& args) override
    {
        // An empty function throws std::bad_function_call here, so the maker must be given a
        // callable one.
        m_fn(dispid, args);
        // The function returns nothing, so it has no way to report a failure to the source.
        return S_OK;
    }

private:
    std::function<void(DispId, const QVariantList&)> m_fn;
};

class FunctionNotifySink final : public IPropertyNotifySink
{
public:
    explicit FunctionNotifySink(std::function<void(DispId)> fn)
        : m_fn(std::move(fn))
    {
    }
    HResult OnChanged(DispId dispid) override
    {
        m_fn(dispid);
        return S_OK;
    }

private:
    std::function<void(DispId)> m_fn;
};

} // namespace

std::shared_ptr<IEventSink> MakeEventSink(std::function<void(DispId, const QVariantList&)> fn)
{
    return std::make_shared<FunctionEventSink>(std::move(fn));
}

std::shared_ptr<IPropertyNotifySink> MakePropertyNotifySink(std::function<void(DispId)> fn)
{
    return std::make_shared<FunctionNotifySink>(std::move(fn));
}

} // namespace platform::component
