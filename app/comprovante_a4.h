#pragma once

// What the sales screens hand to the page printouts: the A4 receipt request (layout, options and
// destination) and the sales desk's list.
#include "platform/base/ini_file.h"
#include "platform/db/dataset.h"
#include "platform/db/field.h"
#include "reports/sales/rel_venda.h"
#include "sales/venda_impressos.h"

namespace talvex::app {

// The sale codes of a list in its order; the list keeps the row it was on.
inline QList<int> SaidasDaLista(TDataSet& lista) {
    QList<int> saidas;
    if (!lista.Active())
        return saidas;
    const int atual = lista.RecNo();
    for (lista.First(); !lista.Eof(); lista.Next())
        saidas << lista.FieldByName(QStringLiteral("CODVENDA")).AsInteger();
    if (atual > 0)
        lista.SetRecNo(atual);
    return saidas;
}

class ComprovanteA4Paginas : public talvex::sales::ImpressoComprovanteA4 {
public:
    ComprovanteA4Paginas(const TDataSet& empresa, TCustomIniFile& ini, int codEmpresa)
        : m_empresa(empresa), m_ini(ini), m_codEmpresa(codEmpresa) {}

    // A PDF printer file for the straight-to-printer layout (tests).
    QString ArquivoImpressora;

    void Gerar(TDBConnection& conexao, const talvex::sales::PedidoComprovanteA4& p) override {
        using talvex::sales::DestinoComprovanteA4;
        if (p.Layout == talvex::sales::LayoutComprovanteA4::L1) {
            talvex::reports::TFrmReportSaidasL1 rel(conexao, m_empresa, m_ini);
            talvex::report::Report& r = rel.Montar(p.CodVenda);
            if (p.Destino == DestinoComprovanteA4::ArquivoPdf)
                rel.SalvarPdf(r, p.ArquivoPdf);
            else
                rel.ImprimirDireto(ArquivoImpressora);
            return;
        }
        talvex::reports::OpcoesRelVenda o;
        o.OcultarValor = p.OcultarValor;
        o.ExibirParcelas = !p.ConsultaParcelas.isEmpty();
        o.OcultarLogo = p.OcultarLogo;
        o.OcultarPromissoria = p.BandasOcultas.contains(QStringLiteral("RLBand5"));
        o.OcultarEmissao = p.BandasOcultas.contains(QStringLiteral("RLBand9"));
        o.CodEmpresa = m_codEmpresa;
        talvex::reports::Tfrmrelvenda rel(conexao, m_empresa, m_ini);
        talvex::report::Report& r = rel.Montar(p.CodVenda, o);
        if (p.Destino == DestinoComprovanteA4::ArquivoPdf)
            rel.SalvarPdf(r, p.ArquivoPdf);
        else if (p.Destino == DestinoComprovanteA4::Imprimir)
            rel.Imprimir(r);
        else
            rel.Visualizar(r);
    }

private:
    const TDataSet& m_empresa;
    TCustomIniFile& m_ini;
    int m_codEmpresa;
};

} // namespace talvex::app
