/*
 * Opens the people, supplier, seller and product screens on request and connects the pickers to
 * the tab host. Screens become tabs of the main window, while pickers run as modal dialogs whose
 * choice is either read back here or handed to the active tab. The hooks test for the main window
 * when they run, so installing them does not require it to exist.
 */
#include "app/telas_fornecedor.h"
#include "app/cadastros_do_programa.h"

#include "app/principal.h"
#include "app/tdi.h"
#include "data/tdm.h"
#include "platform/db/connection.h"
#include "platform/db/query.h"
#include "registers/dao_pessoa.h"
#include "registers/escolha_destino.h"
#include "registers/frm_cons_forn.h"
#include "registers/frm_cons_item_prod.h"
#include "registers/frm_cons_vend.h"
#include "registers/frm_pessoa.h"
#include "registers/frm_selecao.h"

#include <QCheckBox>
#include <QLineEdit>

TFrmPessoa* AbrirCadastroDoCliente(Tdm& modulo, int codCli) {
    if (!frmprincipal || !frmprincipal->TDI)
        return nullptr;
    auto* tela = static_cast<TFrmPessoa*>(
        frmprincipal->TDI->MostrarFormulario(talvex::app::TelaPessoas(modulo), false));
    if (!tela)
        return nullptr;
    // Searching by code must be switched on before the text is set and the search run, or the
    // number would not be looked up as a code. For customer 42 the text is "42", and
    // AbrirDoResultado then works on what Pesquisar found.
    tela->CheckBoxCodigo->setChecked(true);
    tela->EditPesquisa->setText(QString::number(codCli));
    tela->Pesquisar();
    tela->AbrirDoResultado();
    // A non-null result means the tab was shown; it does not tell whether the customer was found.
    return tela;
}

void AbrirSeletorDeProdutos(Tdm& modulo, QWidget* dono) {
    // Without a main window the operator's group is passed as an empty string.
    Tfrmconsitemprod seletor(talvex::app::SessaoDoPrograma(modulo), dono, nullptr,
                             frmprincipal ? frmprincipal->Grupo : QString(),
                             talvex::app::ConsultasEmpresaDoPrograma(modulo).ZQEmpresa);
    seletor.exec();
}

void InstalarTelasFornecedor(Tdm& modulo) {
    Tfrmprincipal::RegistrarTela(QStringLiteral("TfrmConsForn"), talvex::app::TelaFornecedores(modulo));
    Tfrmprincipal::RegistrarTela(QStringLiteral("Tfrmconsvend"), talvex::app::TelaVendedores(modulo));
    talvex::registers::FormularioAtivo = [](const QString& caption) -> QWidget* {
        return frmprincipal && frmprincipal->TDI ? frmprincipal->TDI->FormularioNome(caption) : nullptr;
    };
    // The widget argument is ignored: the tab host closes its active tab, which is the screen
    // whose button was pressed.
    const auto fechar = [](QWidget*) {
        if (frmprincipal && frmprincipal->TDI)
            frmprincipal->TDI->Fechar(false);
    };
    TTelaPesquisa::OnFechar = fechar;
    // "Adicionar Vendedor" of the people register: the staff picker, whose choice the register reads.
    TFrmPessoa::OnEscolherVendedor = [&modulo](int& codVend, QString& nome) {
        TFrmConsVendPrestServ picker(talvex::app::SessaoDoPrograma(modulo), frmprincipal);
        talvex::registers::ExecutarEscolha(picker);
        // Both outputs are written even when nothing was chosen. An empty code converts to 0, so
        // the result is false and the caller should rely on that rather than on the values.
        codVend = picker.CodVend.toInt();
        nome = picker.Nome;
        return codVend > 0;
    };
    TFrmConsCliVenda::OnCadastroClientes = [&modulo](int codCli) { AbrirCadastroDoCliente(modulo, codCli); };
    TFrmConsCliForn::OnCadastroFornecedores = [&modulo](int codForn) {
        if (!frmprincipal || !frmprincipal->TDI)
            return;
        // The tab is shown first and then moved to the requested supplier. A null screen skips the
        // search.
        if (auto* tela = static_cast<TfrmConsForn*>(
                frmprincipal->TDI->MostrarFormulario(talvex::app::TelaFornecedores(modulo), false)))
            tela->LocalizaCadastro(codForn);
    };
    Tfrmconsitemprod::OnCadastroProdutos = [] {
        if (frmprincipal)
            frmprincipal->AbrirTela(Tfrmprincipal::Tela(QStringLiteral("TFrmProduto")),
                                    QStringLiteral("Produtos"));
    };
}
