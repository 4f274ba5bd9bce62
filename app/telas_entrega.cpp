#include "app/telas_entrega.h"

#include "app/principal.h"
#include "app/tdi.h"
#include "commerce/delivery/frm_expedicao.h"
#include "commerce/delivery/frm_rotas.h"
#include "commerce/delivery/frm_veiculos.h"
#include "data/conexao_paralela.h"
#include "data/tdm.h"
#include "platform/base/ini_file.h"
#include "platform/db/connection.h"
#include "platform/db/query.h"
#include "registers/dao_pessoa.h"
#include "reports/delivery/rel_expedicao.h"

void InstalarTelasEntrega(Tdm& modulo) {
    const auto sessao = [&modulo] { return talvex::registers::SessaoDaConexao(*modulo.ZConnectionDB); };
    Tfrmprincipal::RegistrarTela(
        QStringLiteral("TfrmRotas"),
        TFormClass{QString::fromLatin1(typeid(TfrmRotas).name()),
                   [sessao](QWidget* dono) -> QWidget* { return new TfrmRotas(sessao(), dono); }});
    Tfrmprincipal::RegistrarTela(
        QStringLiteral("TfrmVeiculos"),
        TFormClass{QString::fromLatin1(typeid(TfrmVeiculos).name()),
                   [sessao](QWidget* dono) -> QWidget* { return new TfrmVeiculos(sessao(), dono); }});
    // The filters and the printouts read on sessions of their own under the operator's login: they never hold
    // a transaction of the work connection open nor commit another screen's pending work.
    Tfrmprincipal::RegistrarTela(
        QStringLiteral("TfrmExpedicao"),
        TFormClass{QString::fromLatin1(typeid(TfrmExpedicao).name()), [&modulo](QWidget* dono) -> QWidget* {
                       std::unique_ptr<TDBConnection> conexao =
                           talvex::data::SessaoPropria(*modulo.ZConnectionDB, QStringLiteral("expedicao"));
                       conexao->Connect();
                       auto* tela = new TfrmExpedicao(*conexao, dono);
                       tela->ConexaoPropria = std::move(conexao);
                       return tela;
                   }});
    // "Fechar" of the registers closes their tab (the screen is the active one when its button is pressed).
    TfrmBaseCadastro::FecharAba = [](QWidget* tela) {
        if (frmprincipal && frmprincipal->TDI)
            frmprincipal->TDI->Fechar(false);
        else
            tela->close();
    };
    // The printout exists only while one report is built and previewed.
    TfrmExpedicao::GerarRelatorio = [&modulo](const talvex::commerce::FiltroExpedicao& filtro) {
        std::unique_ptr<TDBConnection> conexao =
            talvex::data::SessaoPropria(*modulo.ZConnectionDB, QStringLiteral("expedicao_relatorio"));
        conexao->Connect();
        talvex::reports::TfrmExpedicaoRelatorio rel(*conexao, *modulo.ZQEmpresa, *modulo.Ini);
        rel.Visualizar(rel.Montar(filtro), filtro.Embarque ? QStringLiteral("Relatório de Embarque")
                                                           : QStringLiteral("Relatório de Expedição"));
        conexao->Rollback();
    };
}
