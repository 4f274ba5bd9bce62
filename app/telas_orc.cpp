#include "app/telas_orc.h"
#include "app/cadastros_do_programa.h"

#include "app/principal.h"
#include "app/tdi.h"
#include "app/telas_fornecedor.h"
#include "commerce/quotes/frm_cons_orc.h"
#include "commerce/quotes/frm_orc.h"
#include "commerce/quotes/orc_dados.h"
#include "data/tdm.h"
#include "finance/frm_cont_receber.h"
#include "platform/db/field.h"
#include "platform/db/query.h"
#include "registers/dao_pessoa.h"
#include "registers/frm_cons_item_prod.h"
#include "registers/frm_selecao.h"

void InstalarTelasOrc(Tdm& modulo) {
    // On the work connection and the main window's session, with the open company's price basis.
    Tfrmprincipal::RegistrarTela(
        QStringLiteral("Tfrmconsorc"), FormClass<Tfrmconsorc>([&modulo](QWidget* dono) {
            talvex::commerce::SessaoOrc s;
            if (frmprincipal) {
                s.Usuario = frmprincipal->Usuario;
                s.CodVendedor = frmprincipal->CodVend;
                s.CodEmpresa = frmprincipal->CodEmpresa;
            }
            if (modulo.ZQEmpresa->Active() && !modulo.ZQEmpresa->IsEmpty())
                if (const TField* f = modulo.ZQEmpresa->FindField(QStringLiteral("VALOR_VISTA_PRAZO")))
                    s.ValorVistaPrazo = f->AsString();
            return new Tfrmconsorc(*modulo.ZConnectionDB, s, dono);
        }));
    Tfrmconsorc::OnFechar = [](QWidget*) {
        if (frmprincipal && frmprincipal->TDI)
            frmprincipal->TDI->Fechar(false);
    };
    // The pickers hand their choice to the active tab ("Orçamentos" among their receivers).
    Tfrmorc::AbrirSeletorProdutos = [&modulo](QWidget* dono) { AbrirSeletorDeProdutos(modulo, dono); };
    Tfrmorc::AbrirSeletorClientes = [&modulo](QWidget* dono) {
        TFrmConsCliVenda picker(talvex::app::SessaoDoPrograma(modulo), dono);
        talvex::registers::ExecutarEscolha(picker);
    };
    // F1 of the vehicle lookup: the people screen on the quote's customer, as the receivables open it.
    Tfrmorc::AbrirCadastroCliente = [](int codCli) {
        if (Tfrmcontreceber::OnAbrirCliente)
            Tfrmcontreceber::OnAbrirCliente(codCli);
    };
}
