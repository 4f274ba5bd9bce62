#include "app/telas_fornecedor.h"
#include "app/cadastros_do_programa.h"

#include "app/principal.h"
#include "app/tdi.h"
#include "data/tdm.h"
#include "platform/db/connection.h"
#include "registers/dao_pessoa.h"
#include "registers/escolha_destino.h"
#include "registers/frm_cons_forn.h"
#include "registers/frm_cons_item_prod.h"
#include "registers/frm_cons_vend.h"
#include "registers/frm_pessoa.h"
#include "registers/frm_selecao.h"

#include <QCheckBox>
#include <QLineEdit>

TFrmPessoa* AbrirCadastroDoCliente(int codCli) {
    if (!frmprincipal || !frmprincipal->TDI)
        return nullptr;
    auto* tela = frmprincipal->TDI->MostrarFormulario<TFrmPessoa>();
    if (!tela)
        return nullptr;
    tela->CheckBoxCodigo->setChecked(true);
    tela->EditPesquisa->setText(QString::number(codCli));
    tela->Pesquisar();
    tela->AbrirDoResultado();
    return tela;
}

void AbrirSeletorDeProdutos(QWidget* dono) {
    Tfrmconsitemprod seletor(talvex::registers::SessaoDaConexao(*dm->ZConnectionDB), dono, nullptr,
                             frmprincipal ? frmprincipal->Grupo : QString());
    seletor.exec();
}

void InstalarTelasFornecedor() {
    Tfrmprincipal::RegistrarTela(QStringLiteral("TfrmConsForn"), talvex::app::TelaFornecedores());
    Tfrmprincipal::RegistrarTela(QStringLiteral("Tfrmconsvend"), talvex::app::TelaVendedores());
    talvex::registers::FormularioAtivo = [](const QString& caption) -> QWidget* {
        return frmprincipal && frmprincipal->TDI ? frmprincipal->TDI->FormularioNome(caption) : nullptr;
    };
    const auto fechar = [](QWidget*) {
        if (frmprincipal && frmprincipal->TDI)
            frmprincipal->TDI->Fechar(false);
    };
    TTelaPesquisa::OnFechar = fechar;
    // "Adicionar Vendedor" of the people register: the staff picker, whose choice the register reads.
    TFrmPessoa::OnEscolherVendedor = [](int& codVend, QString& nome) {
        TFrmConsVendPrestServ picker(talvex::app::SessaoDoPrograma(), frmprincipal);
        talvex::registers::ExecutarEscolha(picker);
        codVend = picker.CodVend.toInt();
        nome = picker.Nome;
        return codVend > 0;
    };
    TFrmConsCliVenda::OnCadastroClientes = [](int codCli) { AbrirCadastroDoCliente(codCli); };
    TFrmConsCliForn::OnCadastroFornecedores = [](int codForn) {
        if (!frmprincipal || !frmprincipal->TDI)
            return;
        if (auto* tela = static_cast<TfrmConsForn*>(
                frmprincipal->TDI->MostrarFormulario(talvex::app::TelaFornecedores(), false)))
            tela->LocalizaCadastro(codForn);
    };
    Tfrmconsitemprod::OnCadastroProdutos = [] {
        if (frmprincipal)
            frmprincipal->AbrirTela(Tfrmprincipal::Tela(QStringLiteral("TFrmProduto")),
                                    QStringLiteral("Produtos"));
    };
}
