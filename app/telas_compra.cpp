#include "app/telas_compra.h"

#include "app/principal.h"
#include "app/tdi.h"
#include "commerce/purchase_orders/frm_cons_pedido_compra.h"
#include "commerce/purchase_orders/frm_pedido_compra.h"
#include "commerce/purchases/frm_compra.h"
#include "commerce/purchases/frm_cons_compra.h"
#include "commerce/purchases/frm_imp_pedido_compra.h"
#include "data/tdm.h"
#include "finance/frm_cont_pagar.h"
#include "registers/dao_pessoa.h"
#include "registers/frm_cons_forn.h"
#include "registers/frm_cons_item_prod.h"
#include "registers/frm_selecao.h"
#include "sales/frm_dados_adic.h"

void InstalarTelasCompra() {
    Tfrmprincipal::RegistrarTela(QStringLiteral("Tfrmconscompra"), FormClass<Tfrmconscompra>());
    Tfrmconscompra::ConexaoAtual = []() -> TDBConnection* { return dm->ZConnectionDB.get(); };
    Tfrmconscompra::SessaoAtual = [] {
        talvex::commerce::SessaoCompra s;
        if (frmprincipal) {
            s.Usuario = frmprincipal->Usuario;
            s.CodEmpresa = frmprincipal->CodEmpresa;
        }
        return s;
    };
    Tfrmconscompra::IniAtual = []() -> TCustomIniFile* { return dm ? dm->Ini.get() : nullptr; };
    Tfrmconscompra::OnFechar = [](QWidget*) {
        if (frmprincipal && frmprincipal->TDI)
            frmprincipal->TDI->Fechar(false);
    };
    // An empty supplier or transporter code opens the supplier picker, which hands its choice to the tab.
    Tfrmcompra::AbrirSeletorFornecedor = [](QWidget* dono) {
        TFrmConsCliForn picker(dono);
        talvex::registers::ExecutarEscolha(picker);
    };
    // The item picker hands its choice to the active tab ("Entradas" among its receivers).
    Tfrmcompra::AbrirSeletorProdutos = [](QWidget* dono) {
        Tfrmconsitemprod seletor(talvex::registers::SessaoDoModulo(*dm), dono);
        seletor.exec();
    };
    Tfrmcompra::OnImportarPedido = [](Tfrmcompra& tela) {
        TfrmImpPedidoCompra dialogo(tela.Dados(), &tela);
        dialogo.exec();
    };
    Tfrmcompra::AbrirDadosAdicionais = [](QWidget* dono, TDataSet& compra) {
        TfrmDadosAdic dialogo(compra, dono);
        dialogo.exec();
    };
    // "Pedido Compras": the order desk on the work connection and login.
    Tfrmprincipal::RegistrarTela(QStringLiteral("Tfrmconspedido_compra"), FormClass<Tfrmconspedido_compra>());
    Tfrmconspedido_compra::ConexaoAtual = []() -> TDBConnection* { return dm->ZConnectionDB.get(); };
    Tfrmconspedido_compra::UsuarioAtual = [] { return frmprincipal ? frmprincipal->Usuario : QString(); };
    Tfrmconspedido_compra::OnFechar = [](QWidget*) {
        if (frmprincipal && frmprincipal->TDI)
            frmprincipal->TDI->Fechar(false);
    };
    TfrmPedidoCompra::AbrirSeletorProdutos = [](QWidget* dono) {
        Tfrmconsitemprod seletor(talvex::registers::SessaoDoModulo(*dm), dono);
        seletor.exec();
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
