#include "app/telas_orcamento_consulta.h"

#include "app/principal.h"
#include "app/tdi.h"
#include "commerce/quotes/frm_orcamento_cadastro.h"
#include "commerce/quotes/frm_orcamento_consulta.h"
#include "data/tdm.h"
#include "host/component_host.h"
#include "host/familia_pos_printer.h"
#include "platform/base/ini_file.h"
#include "registers/dao_pessoa.h"
#include "registers/frm_cons_item_prod.h"
#include "registers/frm_selecao.h"

void InstalarTelasOrcamentoConsulta() {
    Tfrmprincipal::RegistrarTela(QStringLiteral("TFrmOrcamentoConsulta"), FormClass<TFrmOrcamentoConsulta>());
    TFrmOrcamentoConsulta::DadosAtuais = []() -> Tdm* { return dm; };
    TFrmOrcamentoConsulta::SessaoAtual = [] {
        talvex::commerce::SessaoOrcamento s;
        if (frmprincipal) {
            s.Usuario = frmprincipal->Usuario;
            s.CodEmpresa = frmprincipal->CodEmpresa;
            s.CodVendedor = frmprincipal->CodVend;
        }
        return s;
    };
    TFrmOrcamentoConsulta::OnFechar = [](QWidget*) {
        if (frmprincipal && frmprincipal->TDI)
            frmprincipal->TDI->Fechar(false);
    };
    // The pickers hand their choice to the active tab ("OrçamentosL2" among their receivers).
    TFrmOrcamentoCadastro::AbrirSeletorClientes = [](QWidget* dono) {
        TFrmConsCliVenda picker(dono);
        talvex::registers::ExecutarEscolha(picker);
    };
    TFrmOrcamentoCadastro::AbrirSeletorProdutos = [](QWidget* dono) {
        Tfrmconsitemprod seletor(talvex::registers::SessaoDoModulo(*dm), dono);
        seletor.exec();
    };
    TFrmOrcamentoCadastro::ImpressoraAtual = []() -> TRUVePosPrinter* {
        if (!dm)
            return nullptr;
        return talvex::host::ConfigurarDaExecucao<talvex::host::FamiliaPosPrinter>(*dm).RUVePosPrinter1.get();
    };
    TFrmOrcamentoCadastro::IniAtual = []() -> TCustomIniFile* { return dm ? dm->Ini.get() : nullptr; };
}
