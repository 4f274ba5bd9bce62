#include "app/telas_programa.h"
#include "app/cadastros_do_programa.h"
#include "app/fiscal_do_programa.h"

#include "app/app_pedidos_principal.h"
#include "app/cons_user.h"
#include "app/frm_backup.h"
#include "app/frm_home.h"
#include "app/libera_admin.h"
#include "app/log_viewer.h"
#include "app/principal.h"
#include "app/startup.h"
#include "app/telas_compra.h"
#include "app/telas_email.h"
#include "app/telas_entrega.h"
#include "app/telas_fiscal.h"
#include "app/telas_fornecedor.h"
#include "app/telas_orc.h"
#include "app/telas_orcamento_consulta.h"
#include "app/telas_pessoa.h"
#include "app/telas_relatorios.h"
#include "app/telas_servicos.h"
#include "app/vendas_do_programa.h"
#include "comm/frm_agenda.h"
#include "comm/frm_sms.h"
#include "comm/frm_whatsapp_status.h"
#include "data/tdm.h"
#include "data/utils.h"
#include "finance/cobranca_bancaria.h"
#include "finance/consultas_quitacao.h"
#include "finance/dao_recebimentos.h"
#include "finance/frm_boleto.h"
#include "finance/frm_cc.h"
#include "finance/frm_cont_pagar.h"
#include "finance/frm_cont_receber.h"
#include "finance/frm_financeiro.h"
#include "finance/frm_fluxo_caixa_prc.h"
#include "finance/frm_mov_caixa.h"
#include "finance/frm_rec_avulso.h"
#include "fiscaltables/frm_cad_cfop.h"
#include "fiscaltables/frm_cad_ncm.h"
#include "fiscaltables/frm_fiscal_ibscbs.h"
#include "fiscaltables/frm_fiscal_nbs.h"
#include "fiscaltables/frm_param_nf.h"
#include "fiscaltables/tela_comum.h"
#include "host/familia_nfe.h"
#include "host/familia_pos_printer.h"
#include "platform/base/dialogs.h"
#include "platform/base/ini_file.h"
#include "platform/db/query.h"
#include "registers/frm_cad_emp.h"
#include "registers/frm_cons_forn.h"
#include "registers/frm_pessoa.h"
#include "registers/frm_produto.h"
#include "registers/frm_produto_balanca.h"
#include "registers/frm_produto_satelites.h"
#include "registers/frm_selecao.h"
#include "registers/produto_dados.h"
#include "sales/alt_vcto_venda.h"
#include "sales/estrada_nfe.h"
#include "sales/frm_cons_venda.h"
#include "sales/frm_cons_venda_fiscal.h"
#include "sales/frm_mesas.h"
#include "sales/frm_venda.h"
#include "services/lista_servicos.h"

#include <QApplication>
#include <QCheckBox>
#include <QInputDialog>
#include <QLineEdit>
#include <QTabWidget>

namespace {
// The receipt printer of the run's device pack, set up from the data module's company each time a receipt
// is printed on it.
std::function<TRUVePosPrinter*()> impressoraReciboDoModulo(Tdm& modulo) {
    return [&modulo]() -> TRUVePosPrinter* {
        return talvex::host::ConfigurarDaExecucao<talvex::host::FamiliaPosPrinter>(
                   talvex::host::ContextoDe(*modulo.Ini, *modulo.ZQEmpresa))
            .RUVePosPrinter1.get();
    };
}
// What the receivables and payables screens take of the data module.
talvex::finance::ConsultasContas contasDoModulo(Tdm& modulo) {
    return {modulo.ZConnectionDB.get(),    modulo.Ini.get(),    modulo.ZQEmpresa.get(),
            modulo.ZQCadVend.get(),        modulo.ZQuery.get(), modulo.ZQConsChContReceber.get(),
            modulo.ZQConsChContPagar.get()};
}
// What the slip screen takes of the data module: the work connection, the receivables access, the settings
// and the company; the instalments it lists are read when it opens.
talvex::finance::DadosCobranca cobrancaDoModulo(Tdm& modulo) {
    talvex::finance::DadosCobranca d;
    d.Conexao = modulo.ZConnectionDB.get();
    d.RecebimentosDAO = std::make_shared<TModeloDAORecebimentos>(talvex::finance::ConsultasRecebimentos{
        modulo.Ini.get(), modulo.ZConnectionDB.get(), modulo.ZQRecebimentos.get(), modulo.ZQuery.get()});
    d.Ini = modulo.Ini.get();
    d.Utils = modulo.Utils.get();
    d.Empresa = talvex::finance::TEmpresaBoleto::DaEmpresa(modulo.ZQEmpresa.get());
    return d;
}
} // namespace

namespace talvex::app {

namespace {

// A screen made on what the program hands it of the data module.
template <class T, class F> TFormClass telaSobre(Tdm& modulo, F dados) {
    return FormClass<T>([&modulo, dados](QWidget* dono) { return new T(dados(modulo), dono); });
}

// The menu's registers, fiscal tables and desks, and the installers of each area's screens.
void instalarTelasCadastros(Tdm& modulo) {
    InstalarAvisoAppPedidos();
    Tfrmcontreceber::AbrirSMS = [](QWidget* dono, const talvex::finance::ConsultasContas& dados,
                                   const QList<int>& ids) {
        TfrmSMS sms(dono, *dados.Ini, *dados.ZConnectionDB, ids);
        sms.exec();
    };
    // Screens of the menu, by the class names its actions open.
    Tfrmprincipal::RegistrarTela(QStringLiteral("Tfrmconsuser"),
                                 FormClass<Tfrmconsuser>([&modulo](QWidget* dono) {
                                     return new Tfrmconsuser(dono, modulo.ZConnectionDB.get());
                                 }));
    // Fiscal tables and the invoice parameters.
    const auto fiscais = [](Tdm& m) { return talvex::app::ConsultasFiscaisDoPrograma(m); };
    const auto trabalho = [](Tdm& m) -> const TDBConnection& { return *m.ZConnectionDB; };
    Tfrmprincipal::RegistrarTela(QStringLiteral("TfrmcadCFOP"), telaSobre<TfrmcadCFOP>(modulo, fiscais));
    Tfrmprincipal::RegistrarTela(QStringLiteral("TfrmCadNCM"), telaSobre<TfrmCadNCM>(modulo, fiscais));
    Tfrmprincipal::RegistrarTela(QStringLiteral("TfrmFiscalNBS"), telaSobre<TfrmFiscalNBS>(modulo, trabalho));
    Tfrmprincipal::RegistrarTela(QStringLiteral("TfrmFiscalIBSCBS"),
                                 telaSobre<TfrmFiscalIBSCBS>(modulo, trabalho));
    Tfrmprincipal::RegistrarTela(QStringLiteral("TfrmParamNF"), telaSobre<TfrmParamNF>(modulo, fiscais));
    Tfrmprincipal::RegistrarTela(QStringLiteral("TfrmCadEmp"), telaSobre<TfrmCadEmp>(modulo, [](Tdm& m) {
                                     return talvex::app::ConsultasEmpresaDoPrograma(m);
                                 }));
    // The backup screen on the work connection, the settings and the logged-in company's CNPJ.
    Tfrmprincipal::RegistrarTela(
        QStringLiteral("TfrmBackRestore"), FormClass<TfrmBackRestore>([&modulo](QWidget* dono) {
            return new TfrmBackRestore(dono, modulo.Ini.get(), modulo.EmpresaAtual().CNPJ,
                                       modulo.ZConnectionDB.get());
        }));
    Tfrmprincipal::RegistrarTela(QStringLiteral("TFrmHome"), FormClass<TFrmHome>([&modulo](QWidget* dono) {
                                     return new TFrmHome(modulo, dono);
                                 }));
    Tfrmprincipal::RegistrarTela(QStringLiteral("TfrmAgenda"), FormClass<TfrmAgenda>());
    // The WhatsApp status window (shown modally by its action, with the main window's gateway client).
    Tfrmprincipal::RegistrarTela(QStringLiteral("TFrmWhatsAppStatus"), FormClass<TFrmWhatsAppStatus>());
    // The product register, and the product search its composition pages open, which finds it by caption
    // through the active-tab hook the supplier screens install below.
    // The scale files of the product list, written where the program's settings file says.
    talvex::registers::SatelitesProduto::AbrirBalanca = [&modulo](TFrmProduto& tela) {
        TCustomIniFile* ini = talvex::app::ConsultasEmpresaDoPrograma(modulo).Ini;
        if (!ini) {
            ShowMessage(QStringLiteral("Arquivo de configuração não carregado."));
            return;
        }
        TFrmProdutoBalanca balanca(&tela, *ini, &tela);
        balanca.exec();
    };
    TFrmProduto::Edicao = Startup::ApplicationTitle();
    Tfrmprincipal::RegistrarTela(
        QStringLiteral("TFrmProduto"), FormClass<TFrmProduto>([&modulo](QWidget* dono) {
            const talvex::registers::ConsultasEmpresa c = talvex::app::ConsultasEmpresaDoPrograma(modulo);
            return new TFrmProduto(talvex::app::SessaoDoPrograma(modulo),
                                   c.ZQEmpresa ? talvex::registers::ConfigProduto::DaEmpresa(*c.ZQEmpresa)
                                               : talvex::registers::ConfigProduto(),
                                   dono);
        }));
    InstalarTelasPessoa(modulo);
    // Suppliers, sellers and the pickers, which hand their choice to the screen of the active tab.
    InstalarTelasFornecedor(modulo);
    // "Entradas": the purchase desk with the purchase screen docked in it.
    InstalarTelasCompra(modulo);
    // "OrçamentosL2": the newer quote desk with its entry screen docked in it.
    InstalarTelasOrcamentoConsulta(modulo);
    // "Orçamentos": the older quote search with the entry screen docked in it.
    InstalarTelasOrc(modulo);
    // "Rotas", "Veículos" and both "Expedição" actions.
    InstalarTelasEntrega(modulo);
    // The IBPT table, the recipient's NF-e and the CNPJ lookup of the registers.
    InstalarTelasFiscal(modulo);
    // "Serviços": the service-order document, and the sale's import of finished orders.
    InstalarTelasServicos(modulo);
    // Sales and purchase reports by period, supplier and product.
    InstalarTelasRelatorios(modulo);
    // Documents mailed through the OAuth2 authorisation of their e-mail origin.
    InstalarEnvioEmailOAuth(modulo);
    InstalarEmailDocumento(modulo);
}

// The finance screens and the dialogs their data asks for.
void instalarTelasFinanceiras(Tdm& modulo) {
    // Finance registers; the instalment generator shows each instalment in the sale screens' dialog and asks
    // which account takes a card payment when several are active.
    Tfrmprincipal::RegistrarTela(QStringLiteral("TFrmFinanceiro"),
                                 FormClass<TFrmFinanceiro>([&modulo](QWidget* dono) {
                                     return new TFrmFinanceiro(*modulo.ZConnectionDB, dono);
                                 }));
    // Cash register, bank statement and the yearly cash-flow plan; "Log" of the cash register shows the
    // program's log viewer.
    Tfrmprincipal::RegistrarTela(
        QStringLiteral("Tfrmmovcaixa"), FormClass<Tfrmmovcaixa>([&modulo](QWidget* dono) {
            return new Tfrmmovcaixa(
                talvex::finance::ConsultasCaixa{modulo.Ini.get(), modulo.ZConnectionDB.get(),
                                                modulo.ZQDespCaixa.get(), modulo.ZQuery.get()},
                modulo.ZQEmpresa.get(), modulo.Utils ? modulo.Utils->GetComputerNameFunc() : QString(),
                impressoraReciboDoModulo(modulo), dono);
        }));
    Tfrmprincipal::RegistrarTela(QStringLiteral("TfrmCC"), FormClass<TfrmCC>());
    Tfrmprincipal::RegistrarTela(QStringLiteral("TfrmFluxoCaixaPRC"), FormClass<TfrmFluxoCaixaPRC>());
    // Receivables: "C&liente" opens the people screen on the customer; receipts and statements go to the data
    // module's receipt printer, configured from the ini file before each print.
    Tfrmprincipal::RegistrarTela(
        QStringLiteral("Tfrmcontreceber"), FormClass<Tfrmcontreceber>([&modulo](QWidget* dono) {
            return new Tfrmcontreceber(contasDoModulo(modulo), dono, impressoraReciboDoModulo(modulo));
        }));
    // "Boleto" on the selected instalments: the bank-slip screen over the data module's instalment queries.
    Tfrmcontreceber::AbrirCobranca = [&modulo](QWidget* dono, const QList<int>& ids, const QString& usuario) {
        talvex::finance::AbrirCobrancaBancaria(dono, cobrancaDoModulo(modulo), ids, usuario);
    };
    Tfrmcontreceber::OnAbrirCliente = [](int codCli) {
        if (!frmprincipal || !frmprincipal->TDI)
            return;
        auto* pessoas = static_cast<TFrmPessoa*>(
            frmprincipal->TDI->MostrarFormulario(Tfrmprincipal::Tela(QStringLiteral("TFrmPessoa")), false));
        if (!pessoas)
            return;
        pessoas->CheckBoxCodigo->setChecked(true);
        pessoas->EditPesquisa->setText(QString::number(codCli));
        pessoas->EditPesquisaChange();
        pessoas->LocalizarPessoaPorID();
        pessoas->PageControl1->setCurrentIndex(1);
    };
    Tfrmcontreceber::OnAbrirVenda = [](int codVenda) {
        if (!frmprincipal || !frmprincipal->TDI)
            return;
        if (auto* mesa = static_cast<Tfrmconsvenda*>(frmprincipal->TDI->MostrarFormulario(
                Tfrmprincipal::Tela(QStringLiteral("Tfrmconsvenda")), false)))
            mesa->LocalizaCadastro(codVenda);
    };
    Tfrmcontreceber::OnAbrirServico = [](int codServ, int lista) {
        static const char* const kListas[] = {"Tfrmconsprestserv", "TfrmConsPrestServ2",
                                              "Tfrmconsprestserv3"};
        if (!frmprincipal || !frmprincipal->TDI)
            return;
        if (auto* ordens = dynamic_cast<TelaListaServicos*>(frmprincipal->TDI->MostrarFormulario(
                Tfrmprincipal::Tela(QString::fromLatin1(kListas[qBound(0, lista, 2)])), false)))
            ordens->LocalizaCadastro(codServ);
    };
    // Payables: "C&liente" opens the supplier list on the supplier, an empty supplier code while typing a
    // stand-alone payable opens the supplier picker; receipts go to the receipt printer as above.
    Tfrmprincipal::RegistrarTela(
        QStringLiteral("Tfrmcontpagar"), FormClass<Tfrmcontpagar>([&modulo](QWidget* dono) {
            return new Tfrmcontpagar(contasDoModulo(modulo), dono, impressoraReciboDoModulo(modulo));
        }));
    Tfrmcontpagar::OnAbrirFornecedor = [&modulo](int codForn) {
        if (!frmprincipal || !frmprincipal->TDI)
            return;
        if (auto* tela = static_cast<TfrmConsForn*>(
                frmprincipal->TDI->MostrarFormulario(talvex::app::TelaFornecedores(modulo), false)))
            tela->LocalizaCadastro(codForn);
    };
    Tfrmcontpagar::OnEscolherFornecedor = [&modulo](QWidget* dono) {
        TFrmConsCliForn picker(talvex::app::SessaoDoPrograma(modulo), dono);
        talvex::registers::ExecutarEscolha(picker);
    };
    // Receivables: an empty customer code while typing a stand-alone receivable opens the customer picker,
    // which hands its choice back to the screen.
    TfrmRecAvulso::OnEscolherCliente = [&modulo](QWidget* dono) {
        TFrmConsCliVenda picker(talvex::app::SessaoDoPrograma(modulo), dono);
        talvex::registers::ExecutarEscolha(picker);
    };
    Tfrmmovcaixa::MostrarLog = [&modulo](QWidget* dono) {
        TfrmLog log(dono, modulo.ZQuery.get());
        log.exec();
    };
    TModeloDAORecebimentos::MostrarParcela = [](TDataSource* fonte) {
        TfrmAltVctoVenda dialogo(QApplication::activeWindow());
        dialogo.SetDataSource(fonte);
        return dialogo.exec() == QDialog::Accepted;
    };
    TModeloDAORecebimentos::EscolherConta = [](const QList<QPair<int, QString>>& contas) {
        QStringList itens;
        for (const auto& c : contas)
            itens << QStringLiteral("%1 - %2").arg(c.first, 6, 10, QLatin1Char('0')).arg(c.second);
        bool ok = false;
        const QString escolha =
            QInputDialog::getItem(QApplication::activeWindow(), QStringLiteral("Atenção"),
                                  QStringLiteral("Conta bancária do cartão:"), itens, 0, false, &ok);
        return ok ? contas.value(int(itens.indexOf(escolha))).first : 0;
    };
}

// The sales desk, its sale screen and its NF-e tab.
void instalarTelasSaidas(Tdm& modulo) {
    // "Saídas" opens the sales desk in its own tab, the sale screen docked in it, on the session of the main
    // window; a user without the update grant is released by an administrator.
    Tfrmprincipal::RegistrarTela(QStringLiteral("TFrmMesas"), FormClass<TFrmMesas>([&modulo](QWidget* dono) {
                                     return new TFrmMesas(*modulo.ZConnectionDB, dono);
                                 }));
    Tfrmprincipal::RegistrarTela(
        QStringLiteral("Tfrmconsvenda"), FormClass<Tfrmconsvenda>([&modulo](QWidget* dono) {
            talvex::sales::SessaoVenda s;
            if (frmprincipal) {
                s.Usuario = frmprincipal->Usuario;
                s.Grupo = frmprincipal->Grupo;
                s.CodEmpresa = frmprincipal->CodEmpresa;
            }
            return new Tfrmconsvenda(FonteVendaDoPrograma(modulo), SaidasDoPrograma(modulo), s, dono);
        }));
    // The desk's "Nota Fiscal Eletrônica" tab issues on the data module's NF-e component.
    Tfrmconsvenda::MontarAbaNFe = [&modulo](Tfrmconsvenda& mesa) {
        talvex::host::ComponentHost& host = talvex::host::HostDaExecucao();
        talvex::sales::MontarAbaFiscal(
            mesa,
            talvex::sales::DadosEstradaNFe::Das(ConsultasNFeDoPrograma(modulo),
                                                host.Familia<talvex::host::FamiliaNFe>()),
            host);
    };
    Tfrmvenda::LiberarAdmin = [&modulo] {
        TFrmLiberaAdmin liberacao(QApplication::activeWindow(), modulo.FDConnectionDB.get(),
                                  modulo.ZQSuperUser.get(), modulo.Ini.get());
        liberacao.exec();
        return liberacao.FLiberado;
    };
}

} // namespace

void InstalarTelasDoPrograma(Tdm& modulo) {
    instalarTelasCadastros(modulo);
    instalarTelasFinanceiras(modulo);
    instalarTelasSaidas(modulo);
    // Their "Fechar" closes the active tab (the request is posted, so a screen may ask from its handler).
    talvex::fiscal::OnFecharTela = [](QWidget*) {
        if (frmprincipal && frmprincipal->TDI)
            frmprincipal->TDI->Fechar(false);
    };
}

} // namespace talvex::app
