/*
 * Implements the service-order printouts and installs them in the services module's shared slot.
 * Each method turns the caller's order codes, filter or options into an input structure, builds
 * the matching report on the module's connection, company query and settings, and shows it. The
 * report objects are local to each call, so no state passes from one printout to the next. Only
 * Listagem reads the caller's dataset, and it puts the cursor back afterwards.
 */
#include "app/relatorios_servicos.h"

#include "data/tdm.h"
#include "platform/base/eruve_exception.h"
#include "platform/db/dataset.h"
#include "platform/db/field.h"
#include "platform/db/query.h"
#include "reports/impresso.h"
#include "reports/services/rel_com_prest_serv.h"
#include "reports/services/rel_cons_prest_serv.h"
#include "reports/services/rel_documentos_os.h"
#include "reports/services/rel_serv.h"
#include "reports/services/rel_serv2.h"
#include "services/impressos_servicos.h"

#include <QDate>

namespace talvex::app {

namespace {

// The lists hand over the orders they show; the printouts read each order themselves.
class ImpressosServicosRelatorios : public talvex::services::IImpressosServicos {
public:
    explicit ImpressosServicosRelatorios(Tdm& modulo) : m_modulo(modulo) {}
    // Layouts 2 and 4 share one input structure but use different report classes; every other
    // number, including an unknown one, falls through to the general report at the end. The origin
    // mark tells the report that the request came from a list.
    void OrdensServico(int layout, const QList<int>& codigos, TDataSet&) override {
        if (layout == 2 || layout == 4) {
            talvex::reports::ImpressaoOSLocacao e;
            e.Origem = talvex::reports::ImpressaoOSLocacao::Chamador::Lista;
            e.Ordens = codigos;
            if (layout == 2) {
                talvex::reports::TfrmRelServ2 rel(*m_modulo.ZConnectionDB, *m_modulo.ZQEmpresa,
                                                  *m_modulo.Ini);
                rel.Visualizar(rel.Montar(e), QStringLiteral("Ordem de Serviço"));
            } else {
                talvex::reports::TfrmRelServ4 rel(*m_modulo.ZConnectionDB, *m_modulo.ZQEmpresa,
                                                  *m_modulo.Ini);
                rel.Visualizar(rel.Montar(e), QStringLiteral("Ordem de Serviço"));
            }
            return;
        }
        talvex::reports::ImpressaoOS e;
        e.Origem = talvex::reports::ImpressaoOS::Chamador::Pesquisa;
        e.Ordens = codigos;
        talvex::reports::Tfrmrelserv rel(*m_modulo.ZConnectionDB, *m_modulo.ZQEmpresa, *m_modulo.Ini);
        rel.Visualizar(rel.Montar(e), QStringLiteral("Ordem de Serviço"));
    }
    void Promissorias(const QDate& vencimento, const QList<int>& codigos, TDataSet&) override {
        talvex::reports::ImpressaoPromissoria e;
        e.Ordens = codigos;
        // Without a valid due date the text stays empty, and the notes are still produced.
        e.Vencimento = vencimento.isValid() ? vencimento.toString(QStringLiteral("dd/MM/yyyy")) : QString();
        talvex::reports::TfrmRelPromissoria rel(*m_modulo.ZConnectionDB, *m_modulo.ZQEmpresa, *m_modulo.Ini);
        rel.Visualizar(rel.Montar(e), QStringLiteral("Promissória"));
    }
    void Listagem(const talvex::services::OpcoesListagemServicos& opcoes, TDataSet& ordens) override {
        talvex::reports::ListagemOS l;
        // The orders in the list's order; the list's cursor goes back where it was.
        const int marca = ordens.Bookmark();
        // Switched off before the walk, so that bound controls do not follow the cursor through
        // every row.
        ordens.DisableControls();
        for (ordens.First(); !ordens.Eof(); ordens.Next()) {
            const int cod = ordens.FieldByName(QStringLiteral("CODSERV")).AsInteger();
            // A code that appears on several rows is kept once, at its first position: rows 12,
            // 12, 7 give 12, 7. The printed sequence therefore follows the sort order on screen.
            if (!l.Ordens.contains(cod))
                l.Ordens << cod;
        }
        // The cursor returns before the controls are switched on again; in the reverse order the
        // grid would show the last position and then jump.
        ordens.GotoBookmark(marca);
        ordens.EnableControls();
        l.DetalharProdutos = opcoes.DetalharProdutos;
        l.DetalharServicos = opcoes.DetalharServicos;
        // Layout 3 uses the same listing as layout 1, and other numbers are passed on unchanged.
        // The detail flags set above still apply in either case.
        talvex::reports::RelConsPrestServ rel(opcoes.Layout == 3 ? 1 : opcoes.Layout, *m_modulo.ZConnectionDB,
                                              *m_modulo.ZQEmpresa, *m_modulo.Ini);
        rel.Visualizar(rel.Montar(l), QStringLiteral("Listagem de Ordens de Serviço"));
    }
    void OSPeriodo(const talvex::services::FiltroOSPeriodo& filtro) override {
        // Of the printouts in this class, this is the one that records its use, and it does so
        // before the report is built, so a run that later fails is counted too.
        talvex::reports::RegistrarUsoRelatorio(QStringLiteral("Serviços"));
        talvex::reports::TfrmRelComPrestServ rel(*m_modulo.ZConnectionDB, *m_modulo.ZQEmpresa, *m_modulo.Ini);
        rel.Visualizar(rel.Montar(filtro), QStringLiteral("Relatório de OS por Período"));
    }
    // "Ficha do animal": the record sheet of the animal-care layout's order.
    void FichaAnimal(int codServ) override {
        talvex::reports::Tfrmrelserv3 rel(*m_modulo.ZConnectionDB, *m_modulo.ZQEmpresa, *m_modulo.Ini);
        rel.Visualizar(rel.Montar(codServ), QStringLiteral("Ficha do animal"));
    }

private:
    // A reference, not a copy: the module must live as long as the installed printouts, which the
    // shared slot keeps alive.
    Tdm& m_modulo;
};

} // namespace

void InstalarRelatoriosServicos(Tdm& modulo) {
    // Replaces whatever printouts the slot held before; callers that fetch it afterwards get this
    // object.
    talvex::services::ImpressosServicos() = std::make_shared<ImpressosServicosRelatorios>(modulo);
}

} // namespace talvex::app
