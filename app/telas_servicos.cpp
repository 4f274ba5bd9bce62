#include "app/telas_servicos.h"
#include "app/cadastros_do_programa.h"

#include "app/envio_prestserv.h"
#include "app/principal.h"
#include "app/startup.h"
#include "app/tdi.h"
#include "app/telas_fornecedor.h"
#include "app/telas_relatorios.h"
#include "data/tdm.h"
#include "finance/dao_pagamentos.h"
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
#include "services/frm_cons_prestserv3.h"
#include "services/frm_imp_servicos.h"
#include "services/frm_nfse.h"
#include "services/frm_parcela_servico.h"
#include "services/frm_prestserv.h"
#include "services/frm_prestserv3.h"
#include "services/frm_prestservper.h"
#include "services/frm_serv_atividades.h"

#include "comm/email_documento.h"
#include "comm/frm_email.h"
#include "host/component_host.h"
#include "host/familia_mail.h"
#include "host/familia_pos_printer.h"
#include "platform/base/eruve_exception.h"
#include "reports/impresso.h"
#include "reports/services/impressos_documento_os_relatorios.h"
#include "reports/services/rel_serv.h"
#include "services/prestserv_parcelas.h"

#include <QCheckBox>
#include <QDialog>
#include <QVBoxLayout>
namespace {
// What the NF-e screen's documents take of the data module: its work connection, settings, company and
// shared queries, and the payables' look-up over them.
talvex::services::FonteNFSe fonteNFSeDoModulo(Tdm& d) {
    talvex::services::FonteNFSe f;
    f.ZConnectionDB = d.ZConnectionDB.get();
    f.Ini = d.Ini.get();
    f.IdEmpresa = d.IdEmpresa;
    f.ZQEmpresa = d.ZQEmpresa.get();
    f.ZQServicos = d.ZQServicos.get();
    f.ZQRecebimentos = d.ZQRecebimentos.get();
    f.ZQPagamentos = d.ZQPagamentos.get();
    f.ZQPessoa = d.ZQPessoa.get();
    f.ZQPessoaIndIntermed = d.ZQPessoaIndIntermed.get();
    f.ZQProduto = d.ZQProduto.get();
    f.ZQImovel = d.ZQImovel.get();
    f.ZQIBPTAX = d.ZQIBPTAX.get();
    f.ZQEstoque = d.ZQEstoque.get();
    f.ZQEstoqueLocalidadeDAO = d.ZQEstoqueLocalidadeDAO.get();
    f.ZQUpdate = d.ZQUpdate.get();
    f.ZQuery = d.ZQuery.get();
    const talvex::finance::ConsultasPagamentos pagamentos{f.Ini, f.ZConnectionDB, f.ZQPagamentos,
                                                          f.ZQRecebimentos, f.ZQuery};
    f.ConsultarPagamento = [pagamentos](int id) {
        TModeloDAOPagamentos(pagamentos).ConsultarPorID(QString::number(id), QString());
    };
    return f;
}

talvex::services::SessaoServicos sessaoDoOperador(Tdm& modulo) {
    talvex::services::SessaoServicos s;
    if (frmprincipal) {
        s.Usuario = frmprincipal->Usuario;
        s.CodEmpresa = frmprincipal->CodEmpresa;
    }
    // The receipt printer is set up from the company's settings each time an order is printed on it.
    s.ImpressoraPos = [&modulo]() -> TRUVePosPrinter* {
        return talvex::host::ConfigurarDaExecucao<talvex::host::FamiliaPosPrinter>(
                   talvex::host::ContextoDe(*modulo.Ini, *modulo.ZQEmpresa))
            .RUVePosPrinter1.get();
    };
    s.IniPos = modulo.Ini.get();
    return s;
}
// The order on the standard list's document, as "E-&mail" sends it: its customer's addresses and the order
// printout as "OS" + number + ".pdf".
class TDocumentoServico : public talvex::comm::IDocumentoEmail {
public:
    TDocumentoServico(Tfrmconsprestserv* lista, Tdm* dados) : m_lista(lista), m_dados(dados) {}
    QString Enderecos() override {
        if (ordem() <= 0)
            return QString();
        auto& d = m_lista->Documento().Dados();
        const QVariant email = d.Conexao().ExecSQLScalar(
            QStringLiteral(R"(select "EMAIL" from "CADCLI" where "CODCLI" = :c)"),
            {{QStringLiteral("c"), d.ZTPrestServ().FieldByName(QStringLiteral("CODCLI")).AsInteger()}});
        d.Conexao().Rollback();
        return email.toString();
    }
    QString NomeArquivo() override {
        return ordem() > 0 ? talvex::reports::NomePdf::OrdemServico(ordem()) : QString();
    }
    void Renderizar(const QString& caminho) override {
        if (ordem() <= 0)
            throw ERUVeException(QStringLiteral("Salve a ordem de serviço antes de enviá-la."));
        talvex::reports::ImpressaoOS e;
        e.Origem = talvex::reports::ImpressaoOS::Chamador::Email;
        e.Ordens = {ordem()};
        e.OcultarValores = m_lista->Documento().CheckBoxOCULTACUSTO->isChecked();
        if (!m_dados)
            throw ERUVeException(QStringLiteral("Os dados do programa não estão abertos. Entre no sistema e "
                                                "tente de novo."));
        Tdm& d = *m_dados;
        talvex::reports::Tfrmrelserv rel(*d.ZConnectionDB, *d.ZQEmpresa, *d.Ini);
        rel.SalvarPdf(rel.Montar(e), caminho);
    }

private:
    int ordem() const {
        if (!m_lista || m_lista->Documento().Dados().Editando())
            return 0;
        return m_lista->Documento().Dados().CodServ();
    }
    Tfrmconsprestserv* m_lista;
    Tdm* m_dados;
};

} // namespace

std::unique_ptr<talvex::comm::IDocumentoEmail> DocumentoEmailServico(QWidget* lista, Tdm* dados) {
    return std::make_unique<TDocumentoServico>(qobject_cast<Tfrmconsprestserv*>(lista), dados);
}

namespace {

// An order list on the work connection and the operator's session.
template <class T> TFormClass listaServicos(Tdm& modulo) {
    return TFormClass{QString::fromLatin1(typeid(T).name()), [&modulo](QWidget* dono) -> QWidget* {
                          return new T(*modulo.ZConnectionDB, sessaoDoOperador(modulo), dono);
                      }};
}

// The order lists of each layout, and the animal-care document's openings of the people register.
void instalarListasServicos(Tdm& modulo) {
    // The rental documents' printouts, PDFs and their e-mail dialog.
    talvex::app::InstalarEnvioPrestServ(modulo);
    // "Serviços" of the standard layout: the order list with the document docked in its "Cadastro" tab.
    Tfrmprincipal::RegistrarTela(QStringLiteral("Tfrmconsprestserv"),
                                 listaServicos<Tfrmconsprestserv>(modulo));
    // "ServiçosL2": the rental orders' list with the layout-2 document docked.
    Tfrmprincipal::RegistrarTela(QStringLiteral("TfrmConsPrestServ2"),
                                 listaServicos<TfrmConsPrestServ2>(modulo));
    // "ServiçosL4": layout 4's list, its document with the hour bank.
    Tfrmprincipal::RegistrarTela(QStringLiteral("TfrmConsPrestServ4"),
                                 listaServicos<TfrmConsPrestServ4>(modulo));
    // "ServiçosL3": the animal-care list with its attendance document; F1 on the animal and a name of several
    // owners open the pet-shop people register; the bank-account question opens "Contas" for the customer.
    Tfrmprincipal::RegistrarTela(QStringLiteral("Tfrmconsprestserv3"),
                                 listaServicos<Tfrmconsprestserv3>(modulo));
    Tfrmprestserv3::AbrirCadastroAnimal = [&modulo](int codCli, int codVeiculo) {
        if (!frmprincipal || !frmprincipal->TDI || codCli <= 0)
            return;
        auto* pessoas = static_cast<TFrmPessoaPetShop*>(
            frmprincipal->TDI->MostrarFormulario(talvex::app::TelaPessoasPetShop(modulo), false));
        if (!pessoas)
            return;
        pessoas->CheckBoxCodigo->setChecked(true);
        pessoas->EditPesquisa->setText(QString::number(codCli));
        pessoas->Pesquisar();
        pessoas->AbrirDoResultado();
        pessoas->pcCadastro->setCurrentWidget(pessoas->tbsVeiculos);
        if (codVeiculo > 0 && pessoas->Dados().Veiculos().Active())
            pessoas->Dados().Veiculos().Locate(QStringLiteral("CODVEICULO"), codVeiculo);
    };
    Tfrmprestserv3::AbrirClientesPorNome = [&modulo](const QString& nome) {
        if (!frmprincipal || !frmprincipal->TDI)
            return;
        auto* pessoas = static_cast<TFrmPessoaPetShop*>(
            frmprincipal->TDI->MostrarFormulario(talvex::app::TelaPessoasPetShop(modulo), false));
        if (!pessoas)
            return;
        pessoas->PageControl1->setCurrentIndex(0);
        pessoas->CheckBoxPlaca->setChecked(true);
        pessoas->EditPesquisa->setText(nome);
        pessoas->EditPesquisaChange();
    };
}

// The standard document, its report and activities, and what its boxes open.
void instalarDocumentoServicos(Tdm& modulo) {
    Tfrmprincipal::RegistrarTela(
        QStringLiteral("Tfrmprestserv"),
        TFormClass{QString::fromLatin1(typeid(Tfrmprestserv).name()), [&modulo](QWidget* dono) -> QWidget* {
                       return new Tfrmprestserv(*modulo.ZConnectionDB, sessaoDoOperador(modulo), dono);
                   }});
    // "Relatório Serviços" (tab "relatserv"): the filters of the service-order report by period.
    Tfrmprincipal::RegistrarTela(QStringLiteral("Tfrmprestservper"),
                                 TFormClass{QString::fromLatin1(typeid(Tfrmprestservper).name()),
                                            [&modulo](QWidget* dono) -> QWidget* {
                                                return new Tfrmprestservper(*modulo.ZConnectionDB, dono);
                                            }});
    // "Atividades Serviços" (menu "Fiscal"): the service activities the orders' NFS-e tab chooses from.
    Tfrmprincipal::RegistrarTela(QStringLiteral("TfrmServAtividades"),
                                 FormClass<TfrmServAtividades>([&modulo](QWidget* dono) {
                                     return new TfrmServAtividades(*modulo.ZConnectionDB, dono);
                                 }));
    Tfrmprestserv::EscolherFuncionario = [&modulo](QWidget* dono) {
        TFrmConsVendPrestServ escolha(talvex::registers::SessaoDaConexao(*modulo.ZConnectionDB), dono);
        talvex::registers::ExecutarEscolha(escolha);
        return escolha.CodVend.toInt();
    };
    // "Cód. Cliente:" left empty: the customer picker hands its pick to the screen of the active tab.
    Tfrmprestserv::AbrirSeletorClientes = [&modulo](QWidget* dono) {
        TFrmConsCliVenda seletor(talvex::registers::SessaoDaConexao(*modulo.ZConnectionDB), dono);
        talvex::registers::ExecutarEscolha(seletor);
    };
    // F1 on the vehicle: the people register on the order's customer, its vehicles page, on the vehicle.
    Tfrmprestserv::AbrirCadastroVeiculo = [&modulo](int codCli, int codVeiculo) {
        TFrmPessoa* pessoas = codCli > 0 ? AbrirCadastroDoCliente(modulo, codCli) : nullptr;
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
}

// The NFS-e screen of instalments and orders, and the sale's import of finished orders.
void instalarNFSeServicos(Tdm& modulo) {
    // The NFS-e screen of the receivables' selected instalments and of one service order, modal.
    const auto nfse = [](QWidget* dono, Tdm& dados, const QStringList& ids, TfrmNFSe::TOrigemNFSe origem) {
        TfrmNFSe::Edicao = Startup::ApplicationTitle();
        TfrmNFSe::VersaoAplicacao = frmprincipal ? frmprincipal->VersaoAplicacao : QString();
        TfrmNFSe tela(fonteNFSeDoModulo(dados), dono);
        tela.CarregarListaNFSe(ids, origem);
        tela.exec();
    };
    Tfrmcontreceber::AbrirNFSe = [nfse, &modulo](QWidget* dono, const QList<int>& ids) {
        QStringList chaves;
        for (int id : ids)
            chaves << QString::number(id);
        nfse(dono, modulo, chaves, TfrmNFSe::TOrigemNFSe::orRecebimentosNFSe);
    };
    Tfrmprestserv::AbrirNFSe = [nfse, &modulo](QWidget* dono, int codServ) {
        nfse(dono, modulo, {QString::number(codServ)}, TfrmNFSe::TOrigemNFSe::orServicosNFSe);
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
}

// The standard document's printouts, e-mail and instalment dialogs.
void instalarImpressosServicos(Tdm& modulo) {
    // The standard document's printouts, receipt printer and e-mail.
    talvex::services::ImpressosDocumentoOS() =
        std::make_shared<talvex::reports::ImpressosDocumentoOSRelatorios>(
            [&modulo] { return talvex::app::EntradasDoModulo(modulo); });
    Tfrmprestserv::AbrirEmail = [&modulo](QWidget* dono) {
        if (!modulo.Ini)
            return;
        auto* familia = talvex::host::DaExecucao<talvex::host::FamiliaMail>();
        talvex::comm::TfrmEmail frm(*modulo.Ini, familia ? familia->RUVeMail1.get() : nullptr, dono);
        frm.exec();
    };
    talvex::comm::RegistrarDocumentoEmail(QStringLiteral("Serviços"), [&modulo](QWidget* tela) {
        return DocumentoEmailServico(tela, &modulo);
    });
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

} // namespace

void InstalarTelasServicos(Tdm& modulo) {
    instalarListasServicos(modulo);
    instalarDocumentoServicos(modulo);
    instalarNFSeServicos(modulo);
    instalarImpressosServicos(modulo);
}
