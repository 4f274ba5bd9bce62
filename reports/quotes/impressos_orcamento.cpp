/*
 * Entry points for printing quotes: the current layouts, the older commercial proposal, the list
 * of consulted quotes and the receipt. Each method runs its work inside ExecutarImpresso, which
 * receives erro and supplies the returned bool. Inside, it fetches the connection, company and ini
 * from m_entradas, builds a report object on them and sends it to its destination. The report
 * objects are locals, so the output has to be finished before their scope closes.
 */
#include "reports/quotes/impressos_orcamento.h"

#include "data/opcoes_empresa.h"
#include "data/tdm.h"
#include "platform/base/eruve_exception.h"
#include "platform/db/dataset.h"
#include "platform/db/query.h"
#include "platform/report/report.h"
#include "reports/quotes/cupom_orcamento.h"
#include "reports/quotes/rel_cons_orc.h"
#include "reports/quotes/rel_orc.h"
#include "reports/quotes/rel_orc_antigo.h"
#include "reports/quotes/rel_orc_modelos.h"

namespace talvex::reports {

using talvex::commerce::CupomOrcamento;
using talvex::commerce::DestinoOrcamento;
using talvex::commerce::OpcoesImpressaoOrcamento;
using talvex::report::Report;

ImpressosOrcamentoRelatorios::ImpressosOrcamentoRelatorios(FonteEntradas entradas)
    : m_entradas(std::move(entradas)) {}

bool ImpressosOrcamentoRelatorios::GerarOrc(int codOrc, const OpcoesImpressaoOrcamento& opcoes,
                                            DestinoOrcamento destino, const QString& caminhoPdf,
                                            QString* erro) {
    return ExecutarImpresso(erro, [&] {
        // Called anew for each printout, so nothing from an earlier call is kept here.
        const EntradasImpresso entradas = m_entradas();
        int modelo = talvex::data::OpcoesDaEmpresa::LerPorCNPJ(entradas.Conexao,
                                                               EmpresaTimbre::De(entradas.Empresa).CPF)
                         .Inteiro(QStringLiteral("OPCAO_MODELO_ORCAMENTO"));
        // The printer has just two layouts: 2 stays 2 and everything else becomes 1, so a company
        // set to 3 or 4 prints layout 1 on paper. For the other destinations the model is kept,
        // but 4 is always shown on screen: with Pdf requested it opens the preview and caminhoPdf
        // is not used.
        if (destino == DestinoOrcamento::Impressora)
            modelo = modelo == 2 ? 2 : 1;
        else if (modelo == 4)
            destino = DestinoOrcamento::Visualizar;
        // Takes the base class so that the four layouts share one output path. It captures destino
        // by reference and so sees the change made above for model 4.
        const auto enviar = [&](Impresso& rel, Report& r) {
            switch (destino) {
            case DestinoOrcamento::Pdf:
                rel.SalvarPdf(r, caminhoPdf);
                break;
            case DestinoOrcamento::Visualizar:
                rel.Visualizar(r, QStringLiteral("Orçamento"));
                break;
            case DestinoOrcamento::Impressora:
                rel.Imprimir(r, EnviarImpressora);
                break;
            }
        };
        // The braces around each case are required: a jump to a later label may not pass over the
        // initialisation of rel.
        switch (modelo) {
        case 2: {
            TfrmRelOrc2 rel(entradas.Conexao, entradas.Empresa, entradas.Ini);
            enviar(rel, rel.Montar(codOrc, opcoes));
            break;
        }
        case 3: {
            // This layout's Montar takes no options, so opcoes has no effect on it.
            Tfrmrelorc3 rel(entradas.Conexao, entradas.Empresa, entradas.Ini);
            enviar(rel, rel.Montar(codOrc));
            break;
        }
        case 4: {
            Tfrmrelorc4 rel(entradas.Conexao, entradas.Empresa, entradas.Ini);
            enviar(rel, rel.Montar(codOrc, opcoes));
            break;
        }
        // Handles model 1 and any value without a case of its own, so an unknown setting still
        // prints a quote.
        default: {
            TFrmOrcamentoRelOrc rel(entradas.Conexao, entradas.Empresa, entradas.Ini);
            enviar(rel, rel.Montar(codOrc, opcoes));
        }
        }
    });
}

bool ImpressosOrcamentoRelatorios::GerarOrcAntigo(int codOrc, const OpcoesImpressaoOrcamento& opcoes,
                                                  DestinoOrcamento destino, const QString& caminhoPdf,
                                                  QString* erro) {
    return ExecutarImpresso(erro, [&] {
        const EntradasImpresso entradas = m_entradas();
        Tfrmrelorc rel(entradas.Conexao, entradas.Empresa, entradas.Ini);
        Tfrmrelorc::Opcoes o = rel.OpcoesDaEmpresa(opcoes.OcultarValores);
        // Either side can hide the prices, and neither can undo the other: company setting true
        // with caller false still gives true.
        o.OcultarSoPrecos = o.OcultarSoPrecos || opcoes.OcultarSoPrecos;
        Report& r = rel.Montar(codOrc, o);
        // Any destination other than Pdf and Impressora ends in the preview.
        if (destino == DestinoOrcamento::Pdf)
            rel.SalvarPdf(r, caminhoPdf);
        else if (destino == DestinoOrcamento::Impressora)
            rel.Imprimir(r);
        else
            rel.Visualizar(r, QStringLiteral("Proposta Comercial"));
    });
}

bool ImpressosOrcamentoRelatorios::RelatorioConsulta(TDataSet& lista, const QStringList& legendas,
                                                     QString* erro) {
    return ExecutarImpresso(erro, [&] {
        const EntradasImpresso entradas = m_entradas();
        TfrmRelConsOrc rel(entradas.Conexao, entradas.Empresa, entradas.Ini);
        // The caller's grid does not follow the printout's walk over its rows.
        lista.DisableControls();
        // Declared directly after the controls are disabled, so they are enabled again even if
        // building or showing the report throws. As the last local it is also destroyed first,
        // before rel.
        struct Liberar {
            TDataSet& d;
            ~Liberar() { d.EnableControls(); }
        } liberar{lista};
        // value() gives an empty string for a missing index, so a list with fewer than two
        // captions is accepted.
        rel.Visualizar(rel.Montar(lista, legendas.value(0), legendas.value(1)),
                       QStringLiteral("Relatório de Consulta de Propostas Comerciais"));
    });
}

bool ImpressosOrcamentoRelatorios::ImprimirCupom(const CupomOrcamento& cupom, QString* erro) {
    return ExecutarImpresso(erro, [&] {
        // A callback that was never set and one that returns null lead to the same message, raised
        // before the database is read.
        TRUVePosPrinter* impressora = ImpressoraPos ? ImpressoraPos() : nullptr;
        if (!impressora)
            throw ERUVeException(
                QStringLiteral("A impressora não fiscal não está configurada. Configure-a no "
                               "cadastro da empresa ou use a impressão em \"Jato/Laser\"."));
        const EntradasImpresso entradas = m_entradas();
        // The arguments are evaluated first, so the data is read and the whole text composed
        // before the printer is used; if a query fails, nothing has been printed.
        ImprimirCupomOrcamento(
            *impressora, entradas.Ini,
            TextoCupomOrcamento(cupom, LerDadosCupomOrcamento(entradas.Conexao, entradas.Empresa, cupom)));
    });
}

} // namespace talvex::reports
