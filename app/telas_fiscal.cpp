/*
 * Wires the tax and transport screens into the main window and links them with the registers and
 * the sales desk. Screens are registered by class name, while static hooks carry the calls between
 * them. A CNPJ lookup runs in a modal dialog that gets pointers to the records of open tabs, and
 * the people register instead copies fields from the returned answer. For transport documents, a
 * tag set on the sales desk when it is opened decides which screen receives the chosen sales. The
 * handlers that need the data module hold it by reference, so it must outlive them.
 */
#include "app/telas_fiscal.h"
#include "app/fiscal_do_programa.h"

#include "app/principal.h"
#include "app/tdi.h"
#include "comm/rest_cliente.h"
#include "data/tdm.h"
#include "fiscaltables/consulta_cnpj.h"
#include "fiscaltables/frm_consulta_cnpj.h"
#include "fiscaltables/frm_ibptax.h"
#include "fiscaltables/frm_md.h"
#include "host/familia_cte.h"
#include "host/familia_mdfe.h"
#include "platform/db/connection.h"
#include "platform/db/query.h"
#include "registers/dao_pessoa.h"
#include "registers/empresa_dados.h"
#include "registers/fornecedor_dados.h"
#include "registers/frm_cad_emp.h"
#include "registers/frm_cons_forn.h"
#include "registers/frm_pessoa.h"
#include "registers/pessoa_dados.h"
#include "sales/frm_cons_venda.h"
#include "transport/telas_cte.h"
#include "transport/telas_transporte.h"

#include <QLineEdit>
#include <QTabWidget>

namespace {

// Finds an open screen by type, going through the tabs in order and returning the first match. The
// result is null when there is no main window, no tab host or no such tab, so callers must test
// it. The tab host keeps the screen; the pointer is just borrowed.
template <class T> T* telaAberta() {
    if (!frmprincipal || !frmprincipal->TDI)
        return nullptr;
    for (int i = 0; i < frmprincipal->TDI->PageControl()->count(); ++i)
        if (auto* t = qobject_cast<T*>(frmprincipal->TDI->Formulario(i)))
            return t;
    return nullptr;
}

// Runs the lookup for the CNPJ with the open supplier and company records as copy targets.
std::unique_ptr<TConsultaCNPJ> consultarCNPJ(Tdm& modulo, QWidget* dono, const QString& cnpj,
                                             int* codCidade = nullptr) {
    TFrmConsultaCNPJ tela(talvex::app::ConsultasFiscaisDoPrograma(modulo), dono ? dono : frmprincipal);
    tela.EditCNPJ->setText(cnpj);
    // The dialog gets the addresses of the live records, so they must be set before exec(). A
    // screen that is not open leaves its target as the dialog initialised it.
    if (auto* forn = telaAberta<TfrmConsForn>())
        tela.Fornecedor = &forn->Dados().Fornecedor();
    if (auto* emp = telaAberta<TfrmCadEmp>())
        tela.Empresa = &emp->Dados->Empresa();
    tela.exec();
    // The city code is read from the dialog after it closes, as it is a separate field and not
    // part of the returned answer. Callers with no use for it leave the pointer null.
    if (codCidade)
        *codCidade = tela.CodCidade;
    // The answer is a member of the local dialog, so it needs an explicit move to outlive it. It
    // can be null, which the people register checks.
    return std::move(tela.DadosCNPJ);
}

// The manifest and bill-of-lading screens work on the data module's connection, company and MDF-e and CT-e
// components.
void instalarTransporte(Tdm& modulo) {
    using talvex::transport::TfrmEmissaoCTe;
    using talvex::transport::TfrmEmissaoMDFe;
    Tfrmprincipal::RegistrarTela(QStringLiteral("TfrmEmissaoMDFe"), FormClass<TfrmEmissaoMDFe>());
    Tfrmprincipal::RegistrarTela(QStringLiteral("TfrmEmissaoCTe"), FormClass<TfrmEmissaoCTe>());
    // The context is built anew on every call, so it carries the user and company current at that
    // moment. Connection, company query and settings are plain pointers still owned by the data
    // module.
    talvex::transport::Contexto = [&modulo] {
        talvex::transport::ContextoTransporte c;
        c.Conexao = modulo.ZConnectionDB.get();
        c.Empresa = modulo.ZQEmpresa.get();
        c.Ini = modulo.Ini.get();
        c.Usuario = modulo.ZConnectionDB ? modulo.ZConnectionDB->User : QString();
        c.CNPJ = modulo.EmpresaAtual().CNPJ;
        c.Sessao = talvex::registers::SessaoDaConexao(*modulo.ZConnectionDB);
        // The component is fetched when the screen asks for it, with a configuration made from the
        // settings and company of that moment. The family keeps ownership of the returned pointer.
        c.Componente = [&modulo]() -> TRUVeMDFe* {
            return talvex::host::ConfigurarDaExecucao<talvex::host::FamiliaMDFe>(
                       talvex::host::ContextoDe(*modulo.Ini, *modulo.ZQEmpresa))
                .RUVeMDFe.get();
        };
        c.ComponenteCTe = [&modulo]() -> TRUVeCTe* {
            return talvex::host::ConfigurarDaExecucao<talvex::host::FamiliaCTe>(
                       talvex::host::ContextoDe(*modulo.Ini, *modulo.ZQEmpresa))
                .RUVeCTe.get();
        };
        return c;
    };
    // "Adicionar Saídas" opens the sales desk marked for the manifest; its hand-over goes to the open
    // manifest screen.
    TfrmEmissaoMDFe::AbrirMesaVendas = [](TfrmEmissaoMDFe&) {
        if (!frmprincipal || !frmprincipal->TDI)
            return;
        // static_cast makes no check, so the class registered under this name must really be
        // Tfrmconsvenda.
        if (auto* mesa = static_cast<Tfrmconsvenda*>(frmprincipal->TDI->MostrarFormulario(
                Tfrmprincipal::Tela(QStringLiteral("Tfrmconsvenda")), false))) {
            // The tag comes back as an argument of AdicionarAoDocumento: 1 leads to the manifest
            // and 2 to the CT-e.
            mesa->Tag = 1;
            mesa->btnAdicionarMDFeCTe->setEnabled(true);
        }
    };
    // "Adicionar NFe de Saídas" does the same for the CT-e (tag 2).
    TfrmEmissaoCTe::AbrirMesaVendas = [](TfrmEmissaoCTe&) {
        if (!frmprincipal || !frmprincipal->TDI)
            return;
        if (auto* mesa = static_cast<Tfrmconsvenda*>(frmprincipal->TDI->MostrarFormulario(
                Tfrmprincipal::Tela(QStringLiteral("Tfrmconsvenda")), false))) {
            mesa->Tag = 2;
            mesa->btnAdicionarMDFeCTe->setEnabled(true);
        }
    };
    // The handler already in place must be saved before the next statement replaces it. Tags other
    // than 1 and 2 are still passed on to it; a hand-over with tag 5, for example, skips both
    // transport branches and reaches anterior.
    auto anterior = Tfrmconsvenda::AdicionarAoDocumento;
    Tfrmconsvenda::AdicionarAoDocumento = [anterior](Tfrmconsvenda& mesa, int tag, const QList<int>& saidas) {
        if (tag == 2) {
            // The sales go in first and the CT-e tab is brought forward afterwards. With no such
            // tab open nothing is added, and the return below keeps tag 2 from going on to the
            // earlier handler.
            if (auto* conhecimento = telaAberta<TfrmEmissaoCTe>()) {
                conhecimento->AdicionarVendas(saidas);
                frmprincipal->TDI->MostrarFormulario<TfrmEmissaoCTe>();
            }
            return;
        }
        if (tag != 1) {
            if (anterior)
                anterior(mesa, tag, saidas);
            return;
        }
        // Just tag 1 gets this far. As with the CT-e, the sales are added to the open manifest
        // before its tab is shown.
        if (auto* manifesto = telaAberta<TfrmEmissaoMDFe>()) {
            manifesto->AdicionarVendas(saidas);
            frmprincipal->TDI->MostrarFormulario<TfrmEmissaoMDFe>();
        }
    };
}

} // namespace

void InstalarTelasFiscal(Tdm& modulo) {
    instalarTransporte(modulo);
    // The CNPJ lookup asks through the program's REST client, with no token of the ordering app.
    talvex::fiscal::ConsultaCNPJDados::Requisicao = talvex::comm::ConsultarSemToken;
    Tfrmprincipal::RegistrarTela(
        QStringLiteral("TfrmIBPTAX"), FormClass<TfrmIBPTAX>([&modulo](QWidget* dono) {
            return new TfrmIBPTAX(talvex::app::ConsultasFiscaisDoPrograma(modulo), dono);
        }));
    Tfrmprincipal::RegistrarTela(QStringLiteral("TfrmMD"), FormClass<TfrmMD>([&modulo](QWidget* dono) {
                                     return new TfrmMD(talvex::app::ConsultasFiscaisDoPrograma(modulo), dono);
                                 }));
    // The returned answer is dropped here and in the company handler below, since the dialog holds
    // pointers to the open records. The null owner makes the main window the dialog's parent.
    Tfrmcadforn::OnConsultarCNPJ = [&modulo](const QString& cnpj) { consultarCNPJ(modulo, nullptr, cnpj); };
    TfrmCadEmp::OnConsultarCNPJ = [&modulo](QWidget* dono, const QString& cnpj) {
        consultarCNPJ(modulo, dono, cnpj);
    };
    // The people register copies its own fields from the answer.
    TFrmPessoa::OnConsultarCNPJ = [&modulo](const QString& cnpj, talvex::registers::ConsultaCNPJ& r) {
        int cidade = 0;
        const std::unique_ptr<TConsultaCNPJ> d = consultarCNPJ(modulo, nullptr, cnpj, &cidade);
        // An answer without a main activity is refused like a missing one. Returning false before
        // the first assignment leaves the caller's record untouched.
        if (!d || d->atividade_principal.empty())
            return false;
        r.RazaoSocial = d->nome;
        r.NomeFantasia = d->fantasia;
        r.Logradouro = d->logradouro;
        r.Numero = d->numero;
        r.Complemento = d->complemento;
        r.Bairro = d->bairro;
        r.CEP = d->cep;
        // The code comes from the dialog through the out parameter, unlike the other fields, which
        // are taken from the answer.
        r.CodCidade = cidade;
        return true;
    };
}
