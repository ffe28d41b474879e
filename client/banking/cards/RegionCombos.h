#pragma once
// The province and city drop-down lists of the bank-card dialogs. Both are filled only
// by the server's lists (13728, 13729): an empty first entry (id 0) selected, then one
// entry per province or city with its id as item data. Choosing a province with an id
// above 0 asks for its cities; the city list stays as it is until they come.
#include <QObject>
#include <QString>

class QComboBox;

namespace com::quorvel::tc::common::buff {
class ProvinceListMsg_Response;
class CityListMsg_Response;
}

class RegionCombos : public QObject {
    Q_OBJECT
public:
    // The combos stay owned by their dialog; this object is a child of `province`.
    RegionCombos(QComboBox* province, QComboBox* city);

    void FillProvinces(const com::quorvel::tc::common::buff::ProvinceListMsg_Response& reply);
    void FillCities(const com::quorvel::tc::common::buff::CityListMsg_Response& reply);

    // Text and id (item data, 0 for none) of the chosen entries.
    QString ProvinceText() const;
    qint64 ProvinceId() const;
    QString CityText() const;
    qint64 CityId() const;

    QComboBox* Province() const { return province_; }
    QComboBox* City() const { return city_; }

private:
    void OnProvinceChanged();

    QComboBox* province_;
    QComboBox* city_;
};
