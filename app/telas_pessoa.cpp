/*
 * Connects the people register to sales and to the tab host through static hooks, so the register
 * itself needs no reference to either.
 */
#include "app/telas_pessoa.h"
#include "app/cadastros_do_programa.h"

#include "app/principal.h"
#include "app/tdi.h"
#include "app/vendas_do_programa.h"
#include "registers/frm_pessoa.h"
#include "registers/pessoa_dados.h"
#include "sales/dao_saidas.h"

void InstalarVendasPessoa(Tdm& modulo) {
    // The hook holds the module by reference, so the module must outlive it; the sales update is
    // handed the caller's own query object.
    talvex::registers::PessoaDados::OnAtualizarVendas = [&modulo](TDBQuery& escrita, int codCli,
                                                                  int codCidade) {
        TModeloDAOSaida(talvex::app::SaidasDoPrograma(modulo), escrita)
            .AtualizarPorIDCliente(QStringLiteral("\"CODCIDADE\""), QString::number(codCidade),
                                   QString::number(codCli));
    };
}

#ifndef TALVEX_EDITION
// A value set by the build must be a quoted literal too, because QStringLiteral accepts nothing
// else.
#define TALVEX_EDITION "Talvex"
#endif

void InstalarTelasPessoa(Tdm& modulo) {
    InstalarVendasPessoa(modulo);
    talvex::registers::PessoaDados::EdicaoPrograma = QStringLiteral(TALVEX_EDITION);
    Tfrmprincipal::RegistrarTela(QStringLiteral("TFrmPessoa"), talvex::app::TelaPessoas(modulo));
    Tfrmprincipal::RegistrarTela(QStringLiteral("TFrmPessoaPetShop"),
                                 talvex::app::TelaPessoasPetShop(modulo));
    TFrmPessoa::OnFechar = [](QWidget*) {
        // Checked at each call, so closing without a main window or tab host does nothing.
        if (frmprincipal && frmprincipal->TDI)
            frmprincipal->TDI->Fechar(false);
    };
}
