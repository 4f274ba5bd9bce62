#pragma once

#include "bankslip/print/slip_fields.h"
#include "bankslip/ruve_boleto_fc_class.h"

#include <functional>
#include <memory>

namespace talvex::report {
class Report;
}

// The report form of one print run: the report of the chosen layout over the titles of the component.
class TRUVeBoletoFCFortesFr {
public:
    explicit TRUVeBoletoFCFortesFr(TRUVeBoletoFCClass& AOwner);
    ~TRUVeBoletoFCFortesFr();
    TRUVeBoletoFCFortesFr(const TRUVeBoletoFCFortesFr&) = delete;
    TRUVeBoletoFCFortesFr& operator=(const TRUVeBoletoFCFortesFr&) = delete;

    // The report of the layout, built on first use, its margins and title set from the component.
    talvex::report::Report& Relatorio(TRUVeBolLayOut ALayOut);
    // Index in the title list of the record being printed.
    int IndiceAtual() const { return m_indice; }
    // As each title starts to be laid out, with its count so far.
    std::function<void(int ATitulos)> OnTituloPreparado;

private:
    TRUVeBoletoFCClass& m_fc;
    std::unique_ptr<talvex::report::Report> m_report;
    talvex::bankslip::print::SlipFields m_fields;
    const talvex::bankslip::print::SlipFields* m_current = nullptr;
    int m_indice = 0;
};

// The print component on the report engine.
class TRUVeBoletoFCFortes : public TRUVeBoletoFCClass {
public:
    using TRUVeBoletoFCClass::Imprimir;
    void Imprimir() override;
    void Imprimir(QIODevice* AStream) override;

private:
    void executar(QIODevice* AStream);
};
