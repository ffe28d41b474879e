/*
 * Fills two linked combos from server replies and reads back the chosen text and id. A user's
 * choice of province runs OnProvinceChanged, which requests the cities; that reply is expected to
 * come back through FillCities. Refilling is kept silent so that only real choices start a
 * request.
 */
#include "banking/cards/RegionCombos.h"

#include "banking/BankCardRules.h"
#include "banking/cards/BankCardRequests.h"
#include "platform/text/TextCodec.h"
#include "ui/WidgetHelpers.h"

#include "MyTradeInfo.pb.h"

#include <QComboBox>
#include <QSignalBlocker>

namespace {

// Empty entry first (id 0, selected), then one entry per record.
template <class Beans, class NameOf, class IdOf> void Refill(QComboBox* combo, const Beans& beans, NameOf name, IdOf id)
{
    // clear and the first addItem both change the current index; unblocked, they would run
    // OnProvinceChanged in the middle of a refill.
    const QSignalBlocker quiet(combo);
    combo->clear();
    combo->addItem(QString(), qint64(0));
    for (const auto& bean : beans)
        combo->addItem(FromGbk(name(bean)), BankCardRules::ParseId(FromGbk(id(bean))));
    combo->setCurrentIndex(0);
}

// Folds negative results into 0, so callers have a single value for no choice: -1 becomes 0.
qint64 SelectedId(const QComboBox* combo)
{
    const qint64 id = GetComboSelectedData(combo);
    return id < 0 ? 0 : id;
}

} // namespace

RegionCombos::RegionCombos(QComboBox* province, QComboBox* city)
    : QObject(province)
    , province_(province)
    , city_(city)
{
    connect(province_, &QComboBox::currentIndexChanged, this, &RegionCombos::OnProvinceChanged);
}

void RegionCombos::FillProvinces(const com::quorvel::tc::common::buff::ProvinceListMsg_Response& reply)
{
    Refill(
        province_, reply.rsplist(), [](const auto& b) { return b.provname(); },
        [](const auto& b) { return b.provid(); });
}

void RegionCombos::FillCities(const com::quorvel::tc::common::buff::CityListMsg_Response& reply)
{
    Refill(
        city_, reply.rsplist(), [](const auto& b) { return b.cityname(); }, [](const auto& b) { return b.cityid(); });
}

QString RegionCombos::ProvinceText() const
{
    return province_->currentText();
}

qint64 RegionCombos::ProvinceId() const
{
    return SelectedId(province_);
}

QString RegionCombos::CityText() const
{
    return city_->currentText();
}

qint64 RegionCombos::CityId() const
{
    return SelectedId(city_);
}

// Needs both a visible name and a positive id, so going back to the empty first entry sends
// nothing and leaves the city list alone.
void RegionCombos::OnProvinceChanged()
{
    const qint64 id = ProvinceId();
    if (!province_->currentText().trimmed().isEmpty() && id > 0)
        RequestCityList(id);
}

#include "moc_RegionCombos.cpp"
