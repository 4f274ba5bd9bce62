#include "app/telas_servicos.h"

#include "app/principal.h"
#include "app/startup.h"
#include "app/tdi.h"
#include "app/telas_fornecedor.h"
#include "data/tdm.h"
#include "finance/frm_cc.h"
#include "finance/frm_cont_receber.h"
#include "platform/db/connection.h"
#include "platform/db/query.h"
#include "platform/ui/edicao_pendente.h"
#include "registers/dao_pessoa.h"
#include "registers/frm_pessoa.h"
#include "registers/frm_selecao.h"
#include "registers/pessoa_dados.h"
#include "sales/frm_venda.h"
#include "sales/venda_dados.h"
#include "services/frm_cons_prestserv.h"
#include "services/frm_cons_prestserv2.h"
#include "services/frm_imp_servicos.h"
#include "services/frm_nfse.h"
#include "services/frm_parcela_servico.h"
#include "services/frm_prestserv.h"
#include "services/frm_prestservper.h"
#include "services/prestserv_parcelas.h"

#include <QCheckBox>
#include <QDialog>
#include <QVBoxLayout>
namespace {
talvex::services::SessaoServicos sessaoDoOperador() {
    talvex::services::SessaoServicos s;
    if (frmprincipal) {
        s.Usuario = frmprincipal->Usuario;
        s.CodEmpresa = frmprincipal->CodEmpresa;
    }
    return s;
}
} // namespace

void InstalarTelasServicos() {
    // "Serviços" of the standard layout: the order list with the document docked in its "Cadastro" tab.
    Tfrmprincipal::RegistrarTela(
        QStringLiteral("Tfrmconsprestserv"),
        TFormClass{QString::fromLatin1(typeid(Tfrmconsprestserv).name()), [](QWidget* dono) -> QWidget* {
                       return new Tfrmconsprestserv(*dm->ZConnectionDB, sessaoDoOperador(), dono);
                   }});
    // "ServiçosL2": the rental orders' list with the layout-2 document docked.
    Tfrmprincipal::RegistrarTela(
        QStringLiteral("TfrmConsPrestServ2"),
        TFormClass{QString::fromLatin1(typeid(TfrmConsPrestServ2).name()), [](QWidget* dono) -> QWidget* {
                       return new TfrmConsPrestServ2(*dm->ZConnectionDB, sessaoDoOperador(), dono);
                   }});
    // "ServiçosL4": layout 4's list, its document with the hour bank.
    Tfrmprincipal::RegistrarTela(
        QStringLiteral("TfrmConsPrestServ4"),
        TFormClass{QString::fromLatin1(typeid(TfrmConsPrestServ4).name()), [](QWidget* dono) -> QWidget* {
                       return new TfrmConsPrestServ4(*dm->ZConnectionDB, sessaoDoOperador(), dono);
                   }});
    Tfrmprincipal::RegistrarTela(
        QStringLiteral("Tfrmprestserv"),
        TFormClass{QString::fromLatin1(typeid(Tfrmprestserv).name()), [](QWidget* dono) -> QWidget* {
                       return new Tfrmprestserv(*dm->ZConnectionDB, sessaoDoOperador(), dono);
                   }});
    // "Relatório Serviços" (tab "relatserv"): the filters of the service-order report by period.
    Tfrmprincipal::RegistrarTela(
        QStringLiteral("Tfrmprestservper"),
        TFormClass{QString::fromLatin1(typeid(Tfrmprestservper).name()),
                   [](QWidget* dono) -> QWidget* { return new Tfrmprestservper(*dm->ZConnectionDB, dono); }});
    Tfrmprestserv::EscolherFuncionario = [](QWidget* dono) {
        TFrmConsVendPrestServ escolha(talvex::registers::SessaoDoModulo(*dm), dono);
        talvex::registers::ExecutarEscolha(escolha);
        return escolha.CodVend.toInt();
    };
    // "Cód. Cliente:" left empty: the customer picker hands its pick to the screen of the active tab.
    Tfrmprestserv::AbrirSeletorClientes = [](QWidget* dono) {
        TFrmConsCliVenda seletor(talvex::registers::SessaoDoModulo(*dm), dono);
        talvex::registers::ExecutarEscolha(seletor);
    };
    // F1 on the vehicle: the people register on the order's customer, its vehicles page, on the vehicle.
    Tfrmprestserv::AbrirCadastroVeiculo = [](int codCli, int codVeiculo) {
        TFrmPessoa* pessoas = codCli > 0 ? AbrirCadastroDoCliente(codCli) : nullptr;
        if (!pessoas)
            return;
        pessoas->pcCadastro->setCurrentWidget(pessoas->tbsVeiculos);
        if (codVeiculo > 0 && pessoas->Dados().Veiculos().Active())
            pessoas->Dados().Veiculos().Locate(QStringLiteral("CODVEICULO"), codVeiculo);
    };
    // A plate with several active owners: the people register searching that plate, on its first page.
    Tfrmprestserv::AbrirClientesPorPlaca = [](const QString& placa) {
        if (!frmprincipal || !frmprincipal->TDI)
            return;
        auto* pessoas = static_cast<TFrmPessoa*>(
            frmprincipal->TDI->MostrarFormulario(Tfrmprincipal::Tela(QStringLiteral("TFrmPessoa")), false));
        if (!pessoas)
            return;
        pessoas->PageControl1->setCurrentIndex(0);
        pessoas->CheckBoxPlaca->setChecked(true);
        pessoas->EditPesquisa->setText(placa);
        pessoas->EditPesquisaChange();
    };
    // The NFS-e screen of the receivables' selected instalments and of one service order, modal.
    const auto nfse = [](QWidget* dono, Tdm& dados, const QStringList& ids, TfrmNFSe::TOrigemNFSe origem) {
        TfrmNFSe::Edicao = Startup::ApplicationTitle();
        TfrmNFSe::VersaoAplicacao = frmprincipal ? frmprincipal->VersaoAplicacao : QString();
        TfrmNFSe tela(dados, dono);
        tela.CarregarListaNFSe(ids, origem);
        tela.exec();
    };
    Tfrmcontreceber::AbrirNFSe = [nfse](QWidget* dono, Tdm& dados, const QList<int>& ids) {
        QStringList chaves;
        for (int id : ids)
            chaves << QString::number(id);
        nfse(dono, dados, chaves, TfrmNFSe::TOrigemNFSe::orRecebimentosNFSe);
    };
    Tfrmprestserv::AbrirNFSe = [nfse](QWidget* dono, int codServ) {
        if (dm)
            nfse(dono, *dm, {QString::number(codServ)}, TfrmNFSe::TOrigemNFSe::orServicosNFSe);
    };
    // The sale's rows and totals are read again after the orders' rows went in.
    Tfrmvenda::ImportarServicos = [](talvex::sales::VendaDados& venda, QWidget* dono) {
        TfrmImpServ dialogo(venda.Conexao(), venda.ZTVendas(), venda.CodVenda(), dono);
        if (dialogo.exec() != QDialog::Accepted)
            return false;
        venda.ZTItemVenda().Refresh();
        venda.AtualizaTotalizadores();
        return true;
    };
    // The instalments: "Dados da Parcela" and "Finaliza Serviço" behind their hooks; "Incluir lançamento em
    // Conta Bancária?" answered Yes shows "Contas" modally, which asks before an entry being typed is lost.
    talvex::services::InstalarDialogosParcelas();
    talvex::services::ParcelasServico::AbrirContas = [](QWidget* dono, int codCli) {
        (void)codCli; // the statement is of the accounts; the customer is the one the order located
        class JanelaContas : public QDialog {
        public:
            explicit JanelaContas(QWidget* pai) : QDialog(pai), contas(new TfrmCC(this)) {
                setWindowTitle(QStringLiteral("Contas"));
                (new QVBoxLayout(this))->addWidget(contas);
                resize(1000, 600);
            }
            void reject() override {
                if (talvex::ui::ConfirmarFechamento(contas))
                    QDialog::reject();
            }
            TfrmCC* contas;
        };
        JanelaContas janela(dono ? dono->window() : nullptr);
        janela.exec();
    };
}
