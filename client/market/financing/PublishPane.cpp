/*
 * Provides the base publish pane, an empty titled box that remembers the claim and transfer limits
 * it is given and passes application messages to OnAppMessage. Create lets an installed factory
 * supply a different pane in its place.
 */
#include "market/financing/PublishPane.h"

#include "market/MarketForm.h"
#include "net/AppMessage.h"

#include <QGroupBox>
#include <QVBoxLayout>

namespace {

// A function-local static is constructed on first use, so SetFactory works however early it is
// called.
PublishPane::Factory& TheFactory()
{
    static PublishPane::Factory factory;
    return factory;
}

} // namespace

PublishPane::PublishPane(QWidget* parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("5000"));
    setFixedWidth(300);
    m_box = new QGroupBox(QStringLiteral("我要融资"), this);
    m_box->setObjectName(QStringLiteral("1094"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(4, 2, 4, 12);
    layout->addWidget(m_box);
}

void PublishPane::ShowClaim(const PublishClaim& claim)
{
    m_claim = claim;
}

void PublishPane::SetTradeControl(const TradeControl&)
{
    // Only the arrival is recorded here; the content of the reply is not kept.
    m_hasTradeControl = true;
}

void PublishPane::SetTransferLimits(const QString& startLimit, const QString& highLimit)
{
    m_startLimit = startLimit;
    m_highLimit = highLimit;
}

bool PublishPane::event(QEvent* e)
{
    if (AppEvent::Is(e)) {
        OnAppMessage(*static_cast<AppEvent*>(e));
        return true;
    }
    return QWidget::event(e);
}

void PublishPane::SetFactory(Factory factory)
{
    TheFactory() = std::move(factory);
}

PublishPane* PublishPane::Create(QWidget* parent)
{
    // The plain pane is the fallback both without a factory and when the factory returns null.
    if (TheFactory())
        if (PublishPane* pane = TheFactory()(parent))
            return pane;
    return new PublishPane(parent);
}

#include "moc_PublishPane.cpp"
