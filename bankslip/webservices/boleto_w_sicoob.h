#pragma once

#include "bankslip/webservices/boleto_w_sicoob_base.h"

// Version 2 of Sicoob's collection API: bodies wrapped in an array, dates with time and offset, the changes
// of a title at paths of their own.
class TBoletoW_Sicoob : public TBoletoW_SicoobBase {
public:
    using TBoletoW_SicoobBase::TBoletoW_SicoobBase;
    QString ClassName() const override { return QStringLiteral("TBoletoW_Sicoob"); }

    // "YYYY-MM-DDT00:00:00" and the clock's offset from UTC ("-03:00"); empty for no date.
    QString FormatarDataHoraISO(const QDate& d) const;

protected:
    void DefinirURL() override;
    void GerarDados() override;

private:
    QString RequisicaoInclui();
    QString RequisicaoAltera();
    QString RequisicaoBaixa();
};

class TRetornoEnvio_Sicoob : public TRetornoEnvio_SicoobBase {
public:
    using TRetornoEnvio_SicoobBase::TRetornoEnvio_SicoobBase;
    QString ClassName() const override { return QStringLiteral("TRetornoEnvio_Sicoob"); }
    bool LerRetorno(TRUVeBoletoRetornoWS* ARetornoWS) override;

private:
    bool lerTitulo(const TRUVeJSONObject* o, TRUVeBoletoRetornoWS* r);
};

// Version 3: plain bodies, dates alone, the title's number in its address, and the movement list in three
// calls (request a report, list its files, download one).
class TBoletoW_Sicoob_V3 : public TBoletoW_SicoobBase {
public:
    using TBoletoW_SicoobBase::TBoletoW_SicoobBase;
    QString ClassName() const override { return QStringLiteral("TBoletoW_Sicoob_V3"); }
    bool Enviar() override;

protected:
    void DefinirURL() override;
    void GerarDados() override;

private:
    // 1, 2 or 3 by the filter's request code and file id; other combinations are refused.
    int passoLista() const;
    QString RequisicaoInclui();
    QString RequisicaoAltera();
    QString RequisicaoConsulta();
};

class TRetornoEnvio_Sicoob_V3 : public TRetornoEnvio_SicoobBase {
public:
    using TRetornoEnvio_SicoobBase::TRetornoEnvio_SicoobBase;
    QString ClassName() const override { return QStringLiteral("TRetornoEnvio_Sicoob_V3"); }
    bool LerRetorno(TRUVeBoletoRetornoWS* ARetornoWS) override;
    bool LerListaRetorno() override;

private:
    bool lerTitulo(const TRUVeJSONObject* o, TRUVeBoletoRetornoWS* r);
    bool lerLista(const TRUVeJSONObject* o, TRUVeBoletoRetornoWS* r);
};

namespace talvex::bankslip::ws {
ParCriado CriarParSicoob(TBoletoWS* ws);
ParCriado CriarParSicoobV3(TBoletoWS* ws);
} // namespace talvex::bankslip::ws
