/*
 * Registers the newer quote search with the main window and supplies what it needs: session
 * values, data module queries and a receipt printer prepared on demand. It also points the closing
 * of that search at the tab host and the customer and product pickers of the quote entry screen at
 * their dialogs. The data module is held by reference throughout and must outlive both the screens
 * and the hooks.
 */
#include "app/telas_orcamento_consulta.h"
#include "app/cadastros_do_programa.h"

#include "app/principal.h"
#include "app/tdi.h"
#include "app/telas_fornecedor.h"
#include "commerce/quotes/frm_orcamento_cadastro.h"
#include "commerce/quotes/frm_orcamento_consulta.h"
#include "data/tdm.h"
#include "host/component_host.h"
#include "host/familia_pos_printer.h"
#include "platform/base/ini_file.h"
#include "platform/db/query.h"
#include "registers/dao_pessoa.h"
#include "registers/frm_cons_item_prod.h"
#include "registers/frm_selecao.h"

void InstalarTelasOrcamentoConsulta(Tdm& modulo) {
    // On the data module and the main window's session; "Não Fiscal" prints on the device pack's receipt
    // printer, set up from the company's settings when asked for.
    Tfrmprincipal::RegistrarTela(
        QStringLiteral("TFrmOrcamentoConsulta"), FormClass<TFrmOrcamentoConsulta>([&modulo](QWidget* dono) {
            // Filled when a screen is created, so it reflects the operator and company of that
            // moment. Without a main window the fields keep their defaults.
            talvex::commerce::SessaoOrcamento s;
            if (frmprincipal) {
                s.Usuario = frmprincipal->Usuario;
                s.CodEmpresa = frmprincipal->CodEmpresa;
                s.CodVendedor = frmprincipal->CodVend;
            }
            // The printer callback below outlives this function body. Capturing this reference
            // binds it to the data module itself, not to a local object, so it stays valid while
            // the module exists.
            Tdm& dados = modulo;
            talvex::commerce::ImpressoraNaoFiscal naoFiscal;
            naoFiscal.Ini = dados.Ini.get();
            // Nothing is configured until the callback runs, and the settings and company are read
            // at that point. The printer remains owned by its family.
            naoFiscal.Preparar = [&dados]() -> TRUVePosPrinter* {
                return talvex::host::ConfigurarDaExecucao<talvex::host::FamiliaPosPrinter>(
                           talvex::host::ContextoDe(*dados.Ini, *dados.ZQEmpresa))
                    .RUVePosPrinter1.get();
            };
            // The connection and both queries are passed as plain pointers, so the module keeps
            // ownership of them.
            return new TFrmOrcamentoConsulta(
                {dados.ZConnectionDB.get(), dados.ZQuery.get(), dados.ZQEstoqueProduto.get()}, s, naoFiscal,
                dono);
        }));
    TFrmOrcamentoConsulta::OnFechar = [](QWidget*) {
        if (frmprincipal && frmprincipal->TDI)
            frmprincipal->TDI->Fechar(false);
    };
    // The pickers hand their choice to the active tab ("OrçamentosL2" among their receivers).
    TFrmOrcamentoCadastro::AbrirSeletorClientes = [&modulo](QWidget* dono) {
        // The picker is modal and lives just for this call; the choice is not read back here.
        TFrmConsCliVenda picker(talvex::app::SessaoDoPrograma(modulo), dono);
        talvex::registers::ExecutarEscolha(picker);
    };
    TFrmOrcamentoCadastro::AbrirSeletorProdutos = [&modulo](QWidget* dono) {
        AbrirSeletorDeProdutos(modulo, dono);
    };
}
