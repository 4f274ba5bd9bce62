/*
 * Chooses the printout for a rental document and sends it to the preview or to a PDF file.
 * Imprimir fetches the inputs once, copies the request's fields into the chosen printout's input
 * type, lets Montar build the report and passes both to saida. The printout is a local of its
 * case, so the report has to be shown or saved before that block ends.
 */
#include "reports/services/impressos_locacao_relatorios.h"

#include "platform/report/report.h"
#include "reports/services/rel_documentos_os.h"
#include "reports/services/rel_serv2.h"
#include "reports/services/rel_serv_contrato.h"
#include "reports/services/rel_serv_tolm.h"

namespace talvex::reports {

using talvex::services::ImpressaoLocacao;

namespace {

// Saved as PDF when a file is named, otherwise previewed.
void saida(Impresso& rel, talvex::report::Report& r, const ImpressaoLocacao& i, const QString& titulo) {
    if (i.ArquivoPdf.isEmpty())
        rel.Visualizar(r, titulo);
    else
        rel.SalvarPdf(r, i.ArquivoPdf);
}

} // namespace

ImpressosLocacaoRelatorios::ImpressosLocacaoRelatorios(FonteEntradas entradas)
    : m_entradas(std::move(entradas)) {}

void ImpressosLocacaoRelatorios::Imprimir(const ImpressaoLocacao& i) {
    const EntradasImpresso entradas = m_entradas();
    using D = ImpressaoLocacao::Documento;
    switch (i.Tipo) {
    case D::OrdemServico:
    case D::Devolucao: {
        ImpressaoOSLocacao e;
        e.Ordens = {i.CodServ};
        e.Promissoria = i.Promissoria;
        // The order and its return note share one printout and are told apart only by this field.
        e.Imprimir = i.Tipo == D::Devolucao ? ImpressaoOSLocacao::Documento::Devolucao
                                            : ImpressaoOSLocacao::Documento::Ordem;
        e.ParcelasSelecionadas = i.Parcelas;
        // Only 4 selects layout 4; any other number, such as 0 or 3, falls back to layout 2.
        RelServLocacao rel(i.Layout == 4 ? 4 : 2, entradas.Conexao, entradas.Empresa, entradas.Ini);
        saida(rel, rel.Montar(e), i, QStringLiteral("Ordem de Serviço"));
        return;
    }
    case D::NotaFatura: {
        TfrmRelFatura rel(entradas.Conexao, entradas.Empresa, entradas.Ini);
        saida(rel, rel.Montar(ImpressaoFatura{i.CodServ, i.Parcelas}), i, QStringLiteral("Nota Fatura"));
        return;
    }
    case D::Contrato: {
        ImpressaoContrato e;
        e.Ordem = i.CodServ;
        e.Promissoria = i.Promissoria;
        TfrmRelServContrato rel(i.Layout == 4 ? 4 : 2, entradas.Conexao, entradas.Empresa, entradas.Ini);
        saida(rel, rel.Montar(e), i, QStringLiteral("Contrato Locação"));
        return;
    }
    case D::OrdemPersonalizada: {
        ImpressaoOSTolm e;
        e.Ordem = i.CodServ;
        e.Promissoria = i.Promissoria;
        e.BancoDeHoras = i.BancoDeHoras;
        e.OcultarValores = i.OcultarValores;
        e.ParcelasSelecionadas = i.Parcelas;
        // The hour periods are rebuilt one by one in the printout's own type; their grand total is
        // taken from the request as given, not added up here.
        for (const auto& p : i.BancoHoras)
            e.BancoHoras << PeriodoBancoHoras{p.Inicio, p.Final, p.TotalHora};
        e.Total_Geral_Horas = i.TotalGeralHoras;
        TfrmRelServTolm rel(entradas.Conexao, entradas.Empresa, entradas.Ini);
        saida(rel, rel.Montar(e), i, QStringLiteral("Ordem de Serviço"));
        return;
    }
    }
}

} // namespace talvex::reports
