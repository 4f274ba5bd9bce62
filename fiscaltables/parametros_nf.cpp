#include "fiscaltables/parametros_nf.h"

#include "components/ruve_validador.h"
#include "data/direitos_coluna.h"
#include "data/tdm.h"
#include "platform/base/eruve_exception.h"
#include "platform/base/protect.h"
#include "platform/db/connection.h"
#include "platform/db/datasource.h"
#include "platform/db/field.h"
#include "platform/db/query.h"

#include <QDir>
#include <QFileInfo>

namespace talvex::fiscal {

namespace {

// The service password is bound to its column.
TProtectBinding senhaApiLugar() {
    return TProtectBinding::Column(QStringLiteral("PARAM_NF"), QStringLiteral("SENHA_API_NOSKEL"));
}

bool paramEditando(const TDataSet& d) {
    return d.State() == TDataSetState::dsEdit || d.State() == TDataSetState::dsInsert;
}

} // namespace

ParametrosNF::ParametrosNF(const ConsultasFiscais& c)
    : DSParametros(std::make_unique<TDataSource>(c.ZQParamNF)),
      DSAutXML(std::make_unique<TDataSource>(c.ZQAutXML)),
      DSRemessas(std::make_unique<TDataSource>(c.ZQNSeqArqRemessa)), m_c(c) {
    for (TDataSource* d : {DSParametros.get(), DSAutXML.get(), DSRemessas.get()})
        d->AutoEdit = false;
    // A CNPJ or CPF typed into the grid must be valid; only its digits are kept.
    AutXML().BeforePost = [](TDataSet& ds) {
        TField& f = ds.FieldByName(QStringLiteral("CNPJCPF"));
        const QString erro = TRUVeValidador::ValidarCNPJouCPF(f.AsString());
        if (!erro.isEmpty())
            throw ERUVeException(erro);
        QString digitos;
        for (QChar c : f.AsString())
            if (c.isDigit())
                digitos += c;
        f.SetAsString(digitos);
    };
    // A password left in clear by an older version is protected when the row is saved.
    Parametros().BeforePost = [](TDataSet& ds) {
        TField* f = ds.FindField(QStringLiteral("SENHA_API_NOSKEL"));
        if (f && !f->AsString().isEmpty() &&
            (!IsProtectedSetting(f->AsString()) || IsUnboundProtectedSetting(f->AsString())))
            f->SetAsString(ProtectSetting(UnprotectSetting(f->AsString(), senhaApiLugar()), senhaApiLugar()));
    };
}

ParametrosNF::~ParametrosNF() {
    AutXML().BeforePost = nullptr;
    Parametros().BeforePost = nullptr;
}

TDBQuery& ParametrosNF::Parametros() const {
    return *m_c.ZQParamNF;
}
TDBQuery& ParametrosNF::AutXML() const {
    return *m_c.ZQAutXML;
}
TDBQuery& ParametrosNF::Remessas() const {
    return *m_c.ZQNSeqArqRemessa;
}

void ParametrosNF::Abrir() {
    Parametros().Close();
    Parametros().SQL.SetText(QStringLiteral(R"(select %1 from "PARAM_NF")")
                                 .arg(Tdm::ColunasLegiveis(*m_c.ZConnectionDB, QStringLiteral("PARAM_NF"))));
    Parametros().Open();
    for (int i = 0; i < Parametros().FieldCount(); ++i)
        if (Parametros().Fields(i).DataType() == TFieldType::ftFloat)
            Parametros().Fields(i).DisplayFormat = QStringLiteral("0.00");
    AutXML().Close();
    AutXML().SQL.SetText(QStringLiteral(R"(select * from "AUT_XML")"));
    AutXML().Open();
    Remessas().Close();
    Remessas().SQL.SetText(QStringLiteral(R"(select * from "AUX_N_SEQ_ARQUIVO_REMESSA" order by "N_BANCO")"));
    Remessas().Open();
}

void ParametrosNF::Fechar() {
    Parametros().Close();
    AutXML().Close();
    Remessas().Close();
}

void ParametrosNF::Alterar() {
    DSAutXML->AutoEdit = true;
    DSRemessas->AutoEdit = true;
    if (Parametros().IsEmpty())
        Parametros().Append();
    else
        Parametros().Edit();
}

bool ParametrosNF::Editando() const {
    return paramEditando(Parametros());
}

bool ParametrosNF::PodeAlterarURLAPI() const {
    return talvex::data::PodeGravarColuna(*m_c.ZConnectionDB, QStringLiteral("PARAM_NF"),
                                          QStringLiteral("URL_API_NOSKEL"));
}

QString ParametrosNF::SenhaAPI() const {
    TField* f = Parametros().FindField(QStringLiteral("SENHA_API_NOSKEL"));
    if (!f || f->AsString().isEmpty())
        return QString();
    try {
        return UnprotectSetting(f->AsString(), senhaApiLugar());
    } catch (const ERUVeException&) {
        return QString(); // protected with another installation's key: the operator types it again
    }
}

void ParametrosNF::SetSenhaAPI(const QString& clear) {
    TField* f = Parametros().FindField(QStringLiteral("SENHA_API_NOSKEL"));
    if (!f) {
        // A plain user does not see the column: an empty box is no change to it.
        if (clear.isEmpty())
            return;
        throw ERUVeException(QStringLiteral("Somente um administrador pode informar a senha da API."));
    }
    f->SetAsString(clear.isEmpty() ? QString() : ProtectSetting(clear, senhaApiLugar()));
}

void ParametrosNF::Salvar() {
    TDBConnection& c = *m_c.ZConnectionDB;
    if (!c.InTransaction())
        c.StartTransaction();
    // The checks first, so that a refusal leaves every row as the operator left it.
    Parametros().UpdateRecord();
    if (paramEditando(AutXML())) {
        AutXML().UpdateRecord();
        const QString erro =
            TRUVeValidador::ValidarCNPJouCPF(AutXML().FieldByName(QStringLiteral("CNPJCPF")).AsString());
        if (!erro.isEmpty())
            throw ERUVeException(erro);
    }
    // The grids' rows before the parameter row: the usual refusal (a CNPJ already listed) comes first.
    const bool remessa = paramEditando(Remessas());
    c.RunInSavepoint([&] {
        if (paramEditando(AutXML()))
            AutXML().Post();
        // The remittance number goes through its counter's function: it never goes back, and moving it
        // forward is an administrator's (logged).
        if (remessa) {
            TDBQuery& r = Remessas();
            r.UpdateRecord();
            c.ExecSQLScalar(
                QStringLiteral("select talvex_definir_ultima_remessa(:banco, :conta, :numero)"),
                {{QStringLiteral("banco"), r.FieldByName(QStringLiteral("N_BANCO")).Value()},
                 {QStringLiteral("conta"), r.FieldByName(QStringLiteral("N_CONTA")).Value()},
                 {QStringLiteral("numero"), r.FieldByName(QStringLiteral("N_SEQ_ARQUIVO_REMESSA")).Value()}});
        }
        Parametros().Post();
    });
    c.Commit();
    if (remessa) {
        Remessas().Cancel();
        Remessas().Close();
        Remessas().Open();
    }
    DSAutXML->AutoEdit = false;
    DSRemessas->AutoEdit = false;
}

QString ParametrosNF::PastaDoArquivo(const QString& arquivo) {
    return QDir::toNativeSeparators(QFileInfo(arquivo).absolutePath()) + QDir::separator();
}

} // namespace talvex::fiscal
