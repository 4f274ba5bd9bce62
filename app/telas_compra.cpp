#include "app/telas_compra.h"
#include "app/cadastros_do_programa.h"
#include "app/fiscal_do_programa.h"

#include "app/principal.h"
#include "app/tdi.h"
#include "app/telas_fornecedor.h"
#include "commerce/production/frm_producao.h"
#include "commerce/production/producao_dados.h"
#include "commerce/purchase_orders/frm_cons_pedido_compra.h"
#include "commerce/purchase_orders/frm_pedido_compra.h"
#include "commerce/purchases/frm_compra.h"
#include "commerce/purchases/frm_compra_nfe.h"
#include "commerce/purchases/frm_cons_compra.h"
#include "commerce/purchases/frm_imp_pedido_compra.h"
#include "commerce/purchases/importa_nfe_xml.h"
#include "data/conexao_paralela.h"
#include "data/opcoes_empresa.h"
#include "data/tdm.h"
#include "finance/frm_cont_pagar.h"
#include "fiscal/nfe/nfe_component.h"
#include "host/component_host.h"
#include "host/familia_nfe.h"
#include "platform/base/dialogs.h"
#include "platform/base/ini_file.h"
#include "platform/base/text_utils.h"
#include "platform/db/connection.h"
#include "platform/db/field.h"
#include "platform/db/query.h"
#include "registers/dao_pessoa.h"
#include "registers/frm_cons_forn.h"
#include "registers/frm_cons_item_prod.h"
#include "registers/frm_selecao.h"
#include "reports/production/rel_ord_prod.h"
#include "sales/frm_dados_adic.h"

#include <QFile>

void InstalarTelasCompra(Tdm& modulo) {
    // "Produção" works on a session of its own under the operator's login (its edits hold the order's lock
    // until saved), never on an administrative account.
    Tfrmprincipal::RegistrarTela(
        QStringLiteral("TFrmProducao"),
        TFormClass{QString::fromLatin1(typeid(TFrmProducao).name()), [&modulo](QWidget* dono) -> QWidget* {
                       std::unique_ptr<TDBConnection> conexao =
                           talvex::data::SessaoPropria(*modulo.ZConnectionDB, QStringLiteral("producao"));
                       conexao->Connect();
                       auto* tela =
                           new TFrmProducao(*conexao, frmprincipal ? frmprincipal->Usuario : QString(), dono);
                       tela->ConexaoPropria = std::move(conexao);
                       const QString cnpj =
                           modulo.ZQEmpresa->Active() && !modulo.ZQEmpresa->IsEmpty()
                               ? modulo.ZQEmpresa->FieldByName(QStringLiteral("CPF")).AsString()
                               : QString();
                       tela->Dados->CnpjEmpresa = cnpj;
                       tela->Dados->ProducaoPropria =
                           talvex::data::OpcoesDaEmpresa::LerPorCNPJ(*modulo.ZConnectionDB, cnpj)
                               .Ligada(QStringLiteral("OPCAO_PRODUCAO_PROPRIA"));
                       tela->ImprimirOrdem = [&modulo](int cod) {
                           talvex::reports::TfrmRelOrdProd rel(*modulo.ZConnectionDB, *modulo.ZQEmpresa,
                                                               *modulo.Ini);
                           rel.Visualizar(rel.Montar(cod), QStringLiteral("Ordem de Produção"));
                       };
                       return tela;
                   }});
    // An empty product or customer code of a new order opens the item or the customer picker.
    TFrmProducao::AbrirSeletorProdutos = [&modulo](QWidget* dono) { AbrirSeletorDeProdutos(modulo, dono); };
    TFrmProducao::AbrirSeletorClientes = [&modulo](QWidget* dono) {
        TFrmConsCliVenda picker(talvex::app::SessaoDoPrograma(modulo), dono);
        talvex::registers::ExecutarEscolha(picker);
    };
    // The purchase desk on the work connection, the main window's session and the ini beside the program.
    Tfrmprincipal::RegistrarTela(
        QStringLiteral("Tfrmconscompra"), FormClass<Tfrmconscompra>([&modulo](QWidget* dono) {
            talvex::commerce::SessaoCompra s;
            if (frmprincipal) {
                s.Usuario = frmprincipal->Usuario;
                s.CodEmpresa = frmprincipal->CodEmpresa;
            }
            return new Tfrmconscompra(*modulo.ZConnectionDB, s, modulo.Ini.get(), dono);
        }));
    Tfrmconscompra::OnFechar = [](QWidget*) {
        if (frmprincipal && frmprincipal->TDI)
            frmprincipal->TDI->Fechar(false);
    };
    // An empty supplier or transporter code opens the supplier picker, which hands its choice to the tab.
    Tfrmcompra::AbrirSeletorFornecedor = [&modulo](QWidget* dono) {
        TFrmConsCliForn picker(talvex::app::SessaoDoPrograma(modulo), dono);
        talvex::registers::ExecutarEscolha(picker);
    };
    // The item picker hands its choice to the active tab ("Entradas" among its receivers).
    Tfrmcompra::AbrirSeletorProdutos = [&modulo](QWidget* dono) { AbrirSeletorDeProdutos(modulo, dono); };
    Tfrmcompra::OnImportarPedido = [](Tfrmcompra& tela) {
        TfrmImpPedidoCompra dialogo(tela.Dados(), &tela);
        dialogo.exec();
    };
    // "&Nota Fiscal Eletrônica": the checks, the number under the counter the sales share, then the NF-e
    // window over the purchase shown.
    Tfrmcompra::OnNotaFiscal = [&modulo](Tfrmcompra& tela) {
        if (!componentes)
            return;
        talvex::host::FamiliaNFe& familia = componentes->Familia<talvex::host::FamiliaNFe>();
        if (!familia.RUVeNFe->DANFE() && familia.RUVeNFeDANFEFR1)
            familia.RUVeNFe->SetDANFE(familia.RUVeNFeDANFEFR1);
        talvex::commerce::EmitirNFeCompra(tela, *familia.RUVeNFe, familia.EmitCRT,
                                          talvex::app::ConsultasFiscaisDoPrograma(modulo));
    };
    // "Importar XML - NFe...": the file from the supplier documents' folder, each document checked and then
    // imported in a transaction of its own; the last purchase made is shown.
    Tfrmcompra::OnImportarXML = [&modulo](Tfrmcompra& tela) {
        if (!componentes)
            return;
        talvex::commerce::CompraDados& dados = tela.Dados();
        const QString cnpj = talvex::text::onlyDigits(
            dados.Conexao()
                .ExecSQLScalar(QStringLiteral(R"(select "CPF" from "CADEMP" where "CODEMP" = :c)"),
                               {{QStringLiteral("c"), dados.Sessao().CodEmpresa}})
                .toString());
        dados.Conexao().Rollback();
        QString pasta;
        if (TCustomIniFile* ini = dados.Ini())
            pasta = ini->ReadString(QStringLiteral("NFE_XML_ENTRADA"), QStringLiteral("PathXML_") + cnpj,
                                    QString());
        QString arquivo;
        if (!PromptForOpenFile(arquivo,
                               QStringLiteral("Arquivos NFE (*-nfe.XML)|*-nfe.XML|Arquivos XML (*.XML)|*.XML|"
                                              "Arquivos TXT (*.TXT)|*.TXT|Todos os Arquivos (*.*)|*.*"),
                               pasta, QStringLiteral("*-nfe.XML"), QStringLiteral("Selecione a NFE")))
            return;
        QFile f(arquivo);
        if (!f.open(QIODevice::ReadOnly)) {
            MessageDlg(QStringLiteral("Arquivo NFe Inválido"), mtError, {mbOK});
            return;
        }
        talvex::host::FamiliaNFe& familia = componentes->Familia<talvex::host::FamiliaNFe>();
        talvex::commerce::ParametrosImportacaoNFe p;
        p.Usuario = dados.Sessao().Usuario;
        p.CodEmpresa = dados.Sessao().CodEmpresa;
        p.Ambiente = familia.RUVeNFe->Configuracoes().WebServices().Ambiente;
        // The program's item picker, opened over the supplier's product, hands its choice back.
        p.EscolherProduto = [&tela](const QString& cProd, const QString& xProd) {
            return tela.EscolherProdutoImportado(cProd, xProd);
        };
        talvex::commerce::TImportaNFeXML importa(*modulo.ZConnectionDB, *familia.RUVeNFe, p);
        const QList<int> feitas = importa.Importar(f.readAll());
        for (const QString& aviso : importa.Avisos)
            MessageDlg(aviso, mtInformation, {mbOK});
        if (!feitas.isEmpty())
            tela.VinculaCodCompra(feitas.last(), false, QStringLiteral("01/01/0001"));
    };
    Tfrmcompra::AbrirDadosAdicionais = [](QWidget* dono, TDataSet& compra) {
        TfrmDadosAdic dialogo(compra, dono);
        dialogo.exec();
    };
    // "Pedido Compras": the order desk on the work connection and login.
    Tfrmprincipal::RegistrarTela(
        QStringLiteral("Tfrmconspedido_compra"), FormClass<Tfrmconspedido_compra>([&modulo](QWidget* dono) {
            return new Tfrmconspedido_compra(*modulo.ZConnectionDB,
                                             frmprincipal ? frmprincipal->Usuario : QString(), dono);
        }));
    Tfrmconspedido_compra::OnFechar = [](QWidget*) {
        if (frmprincipal && frmprincipal->TDI)
            frmprincipal->TDI->Fechar(false);
    };
    TfrmPedidoCompra::AbrirSeletorProdutos = [&modulo](QWidget* dono) {
        AbrirSeletorDeProdutos(modulo, dono);
    };
    // "Detalhes" of a purchase's instalment opens the purchase.
    Tfrmcontpagar::OnAbrirCompra = [](int codCompra) {
        if (!frmprincipal || !frmprincipal->TDI)
            return;
        if (auto* mesa = static_cast<Tfrmconscompra*>(frmprincipal->TDI->MostrarFormulario(
                Tfrmprincipal::Tela(QStringLiteral("Tfrmconscompra")), false)))
            mesa->LocalizaCadastro(codCompra);
    };
}
