#include "registers/pessoa_dados.h"
#include "data/colunas_cliente.h"
#include "registers/pessoa_dados_listas.h"

#include "components/ruve_validador.h"
#include "data/controller_utils.h"
#include "data/tdm.h"
#include "platform/base/currency.h"
#include "platform/db/connection.h"
#include "platform/db/datasource.h"
#include "platform/db/query.h"
#include "registers/dao_pessoa.h"
#include "registers/registers_exceptions.h"

#include <QDateTime>
#include <variant>

namespace talvex::registers {

namespace {

bool vazio(const TField& f) {
    return f.IsNull() || f.AsString().trimmed().isEmpty();
}

} // namespace

ConfigPessoa ConfigPessoa::DaEmpresa(const TDataSet* empresa) {
    ConfigPessoa c;
    if (!empresa || !empresa->Active() || empresa->IsEmpty())
        return c;
    const TDataSet& e = *empresa;
    if (TField* f = e.FindField(QStringLiteral("PESQUISA_PESSOA_AO_DIGITAR")); f && !f->IsNull())
        c.AoDigitar = f->AsBoolean();
    if (TField* f = e.FindField(QStringLiteral("CAMPO_DADOS_ADIC_PESSOA")); f && !f->IsNull()) {
        const QString v = f->AsString().trimmed().toUpper();
        if (v == QLatin1String("DADOS_ADIC2") || v == QLatin1String("INF_ADIC"))
            c.CampoDadosAdic = v;
    }
    if (TField* f = e.FindField(QStringLiteral("DUPLICIDADE_CPF_CNPJ_PESSOA")); f && !f->IsNull())
        c.Duplicidade = qBound(0, f->AsInteger(), 2);
    return c;
}

PessoaDados::PessoaDados(const SessaoBanco& s, bool petShop, const ConsultasPessoa& vinculos)
    : PetShop(petShop), m_vinculos(vinculos), m_controller(TController::New()),
      m_l(std::make_unique<Listas>()) {
    m_controller->Connection(s.Banco, s.Servidor, s.Usuario, s.Senha, s.Porta);
    const auto nova = [&](iModelEntidadePtr& e, std::unique_ptr<TDataSource>& ds) {
        e = m_controller->Entidades()->QuerySQL(m_controller->TipoConexao(), m_controller->Conexao());
        ds = std::make_unique<TDataSource>(e->GetQuery());
        ds->AutoEdit = false;
    };
    Listas& l = *m_l;
    nova(l.pessoa, l.dsPessoa);
    nova(l.consulta, l.dsConsulta);
    std::unique_ptr<TDataSource> semFonte;
    l.trabalho = m_controller->Entidades()->QuerySQL(m_controller->TipoConexao(), m_controller->Conexao());
    nova(l.paramNF, l.dsParamNF);
    nova(l.banco, l.dsBanco);
    nova(l.cidade, l.dsCidade);
    nova(l.paises, l.dsPaises);
    nova(l.cargo, l.dsCargo);
    nova(l.formaPagto, l.dsFormaPagto);
    nova(l.cadVend, l.dsCadVend);
    nova(l.referencias, l.dsReferencias);
    nova(l.contas, l.dsContas);
    nova(l.veiculos, l.dsVeiculos);
    nova(l.marcas, l.dsMarcas);
    nova(l.imagens, l.dsImagens);
    nova(l.vendedores, l.dsVendedores);
    l.escrita = std::make_unique<TDBQuery>(&Conexao());
    DSPessoa = l.dsPessoa.get();
    DSPessoaConsulta = l.dsConsulta.get();
    DSParamNF = l.dsParamNF.get();
    DSBanco = l.dsBanco.get();
    DSCidade = l.dsCidade.get();
    DSPaises = l.dsPaises.get();
    DSCargo = l.dsCargo.get();
    DSFormaPagto = l.dsFormaPagto.get();
    DSCadVend = l.dsCadVend.get();
    DSReferencias = l.dsReferencias.get();
    DSContas = l.dsContas.get();
    DSVeiculos = l.dsVeiculos.get();
    DSMarcas = l.dsMarcas.get();
    DSImagens = l.dsImagens.get();
    DSVendedores = l.dsVendedores.get();

    // What a list posts or deletes is committed at once; the rows of a person's lists carry its code.
    for (TDataSet* ds : std::initializer_list<TDataSet*>{
             &Pessoa(), l.referencias->GetQuery(), l.contas->GetQuery(), l.cargo->GetQuery(),
             l.veiculos->GetQuery(), l.marcas->GetQuery(), l.imagens->GetQuery()}) {
        ds->AfterPost = [this](TDataSet&) { Conexao().Commit(); };
        ds->AfterDelete = [this](TDataSet&) { Conexao().Commit(); };
    }
    for (TDataSet* ds : std::initializer_list<TDataSet*>{l.referencias->GetQuery(), l.contas->GetQuery(),
                                                         l.veiculos->GetQuery()})
        ds->BeforePost = [this](TDataSet& d) { exigirPessoa(d); };
    Consulta().AfterScroll = [this](TDataSet&) {
        if (!Editando())
            commitSeAberto();
    };

    // The record opens empty.
    abrir(*l.pessoa, QStringLiteral(R"("CADCLI")"), talvex::data::ColunasCliente(Conexao()), {},
          QStringLiteral(R"("CODCLI" = -1)"), {}, {});
    mascaras();
}

PessoaDados::~PessoaDados() = default;

TDBQuery& PessoaDados::Pessoa() const {
    return *m_l->pessoa->GetQuery();
}
TDBQuery& PessoaDados::Consulta() const {
    return *m_l->consulta->GetQuery();
}
TDBQuery& PessoaDados::Veiculos() const {
    return *m_l->veiculos->GetQuery();
}
TDBQuery& PessoaDados::Imagens() const {
    return *m_l->imagens->GetQuery();
}
TDBQuery& PessoaDados::Vendedores() const {
    return *m_l->vendedores->GetQuery();
}

TDBConnection& PessoaDados::Conexao() const {
    return *std::get<TDBConnection*>(m_controller->Conexao()->Connection());
}

void PessoaDados::abrir(iModelEntidade& e, const QString& tabela, const QString& colunas, const QString& join,
                        const QString& condicao, const QString& group, const QString& ordem,
                        const TParamValues& params) {
    try {
        e.SQLOpen(colunas, join, condicao, group, ordem, tabela, nullptr, e, &params);
    } catch (...) {
        m_controller->Conexao()->Rollback();
        throw;
    }
}

void PessoaDados::commitSeAberto() {
    if (Conexao().InTransaction())
        Conexao().Commit();
}

void PessoaDados::exigirPessoa(TDataSet& ds) {
    const int cod = CodigoPessoa();
    if (cod <= 0)
        throw ERUVeException(QStringLiteral("Selecione uma pessoa!"));
    ds.FieldByName(QStringLiteral("CODCLI")).SetAsInteger(cod);
}

void PessoaDados::AbrirListas() {
    Listas& l = *m_l;
    // Only the columns this login may read: the secret ones are the administrators'.
    abrir(*l.paramNF, QStringLiteral(R"("PARAM_NF")"),
          Tdm::ColunasLegiveis(Conexao(), QStringLiteral("PARAM_NF")), {}, {}, {}, {});
    abrir(*l.banco, QStringLiteral(R"("CADBANCO")"), QStringLiteral("*"), {}, {}, {},
          QStringLiteral(R"("NOMEBANCO")"));
    abrir(*l.cidade, QStringLiteral(R"("CADCIDADE")"), QStringLiteral("*"), {}, {}, {},
          QStringLiteral(R"("DESCRICAO", "UF")"));
    abrir(*l.paises, QStringLiteral(R"("CADPAISES")"), QStringLiteral("*"), {}, {}, {},
          QStringLiteral(R"("NOME")"));
    CarregarCargos();
    abrir(*l.formaPagto, QStringLiteral(R"("CADFORMAPAGTO")"), QStringLiteral("*"), {}, {}, {},
          QStringLiteral(R"("DESCFORMAPAGTO")"));
    if (!PetShop)
        abrir(*l.cadVend, QStringLiteral(R"("CADVEND" cv, "ITEM_CLIENTE_VEND" i)"),
              QStringLiteral(R"(cv."CODVEND", cv."NOME")"), {},
              QStringLiteral(R"(cv."CODVEND" = i."CODVEND")"), QStringLiteral(R"(cv."CODVEND")"),
              QStringLiteral(R"("NOME")"));
}

// ---- search ------------------------------------------------------------------------------------------

void PessoaDados::Pesquisar(const FiltroPessoa& filtro) {
    m_consulta = MontarConsultaPessoa(filtro, PetShop, talvex::data::ColunasCliente(Conexao()));
    m_consultaVeiculos = false;
    m_pagina = 0;
    TDBQuery& trab = *m_l->trabalho->GetQuery();
    m_carregando = true;
    try {
        trab.Close();
        trab.SQL.SetText(m_consulta.SQLTotal());
        for (const auto& [nome, valor] : m_consulta.Params.Items())
            if (TParam* p = trab.Params().FindParam(nome))
                p->SetValue(valor);
        trab.Open();
        m_total = trab.Fields(0).AsInteger();
        trab.Close();
        carregarPagina();
    } catch (...) {
        m_carregando = false;
        m_controller->Conexao()->Rollback();
        throw;
    }
    m_carregando = false;
}

void PessoaDados::carregarPagina() {
    // The list holds the pages loaded so far; the next one comes with them, keeping the current row.
    TDBQuery& q = Consulta();
    const int linha = q.Active() ? q.RecNo() : 0;
    TParamValues params;
    const QString sql = m_consulta.SQLPagina(0, (m_pagina + 1) * kTamanhoPagina, params);
    q.DisableControls();
    try {
        q.Close();
        q.SQL.SetText(sql);
        for (const auto& [nome, valor] : params.Items())
            if (TParam* p = q.Params().FindParam(nome))
                p->SetValue(valor);
        q.UpdateTable = QStringLiteral(R"("CADCLI")");
        q.ReadOnly = true;
        q.Open();
        if (m_pagina > 0 && linha > 0 && linha <= q.RecordCount())
            q.SetRecNo(linha);
    } catch (...) {
        q.EnableControls();
        throw;
    }
    q.EnableControls();
    CarregarVeiculosDaConsulta();
}

bool PessoaDados::HaProximaPagina() const {
    return !m_consultaVeiculos && m_pagina * kTamanhoPagina + kTamanhoPagina < m_total;
}

bool PessoaDados::CarregarProximaPagina() {
    if (m_carregando || !HaProximaPagina() || Consulta().State() != TDataSetState::dsBrowse)
        return false;
    m_carregando = true;
    ++m_pagina;
    try {
        carregarPagina();
    } catch (...) {
        --m_pagina;
        m_carregando = false;
        m_controller->Conexao()->Rollback();
        throw;
    }
    m_carregando = false;
    return true;
}

void PessoaDados::PesquisarVeiculos(const FiltroVeiculo& filtro) {
    const ConsultaPessoaSQL c = MontarConsultaVeiculos(filtro, talvex::data::ColunasCliente(Conexao()));
    m_consultaVeiculos = true;
    m_pagina = 0;
    abrir(*m_l->consulta, QStringLiteral(R"("CADCLI")"), c.Colunas, c.Join, c.Condicao, {}, c.OrderBy,
          c.Params);
    m_total = Consulta().RecordCount();
}

// ---- record ------------------------------------------------------------------------------------------

int PessoaDados::CodigoPessoa() const {
    const TDBQuery& p = Pessoa();
    if (!p.Active() || (p.IsEmpty() && p.State() == TDataSetState::dsBrowse))
        return 0;
    const TField& f = p.FieldByName(QStringLiteral("CODCLI"));
    return f.IsNull() ? 0 : f.AsInteger();
}

bool PessoaDados::Editando() const {
    const TDataSetState s = Pessoa().State();
    return s == TDataSetState::dsEdit || s == TDataSetState::dsInsert;
}

void PessoaDados::LocalizarPessoaPorID() {
    const TDBQuery& c = Consulta();
    if (!c.Active() || c.IsEmpty())
        return;
    const TField& f = c.FieldByName(QStringLiteral("CODCLI"));
    if (!f.IsNull())
        AbrirPessoa(f.AsInteger());
}

void PessoaDados::AbrirPessoa(int codCli) {
    abrir(*m_l->pessoa, QStringLiteral(R"("CADCLI")"), talvex::data::ColunasCliente(Conexao()), {},
          QStringLiteral(R"("CODCLI" = :codcli)"), {}, {}, {{QStringLiteral("codcli"), codCli}});
    mascaras();
}

void PessoaDados::mascaras() {
    // Whenever the person is opened: money as currency, the dates typed day/month/year.
    TDBQuery& p = Pessoa();
    for (const char* c : {"SALARIO", "TOTAL_SALARIO", "INSALUBRIDADE"})
        p.FieldByName(QString::fromLatin1(c)).DisplayFormat = QStringLiteral("R$ #,##0.00");
    for (const char* c : {"DATA_NASCIMENTO", "DATA_ADMISSAO", "DATA_DEMISSAO", "DATA_CONSULTA_SCPC"})
        p.FieldByName(QString::fromLatin1(c)).EditMask = QStringLiteral("99/99/9999;_");
}

void PessoaDados::Incluir() {
    TDBQuery& p = Pessoa();
    if (!p.Active())
        AbrirPessoa(-1);
    p.Append();
    p.FieldByName(QStringLiteral("DATA_CAD")).SetAsDate(QDate::currentDate());
    for (const char* c : {"BLOQUEADO", "NAO_CONTRIBUINTE_ICMS", "INATIVO", "CLIENTE", "FORNECEDOR",
                          "COLABORADOR", "OUTRO", "RETEM_ISS"})
        p.FieldByName(QString::fromLatin1(c)).SetAsBoolean(false);
    p.FieldByName(QStringLiteral("PAISES_BACEN")).SetAsInteger(1058);
}

void PessoaDados::Alterar() {
    TDBQuery& p = Pessoa();
    if (p.Active() && !p.IsEmpty())
        p.Edit();
}

void PessoaDados::Cancelar() {
    TDBQuery& p = Pessoa();
    if (Editando())
        p.Cancel();
    m_senhaPendente.clear();
    m_controller->Conexao()->Rollback();
}

void PessoaDados::Excluir() {
    TDBQuery& p = Pessoa();
    if (!p.Active() || p.IsEmpty())
        return;
    try {
        p.Delete();
    } catch (...) {
        m_controller->Conexao()->Rollback();
        throw;
    }
}

void PessoaDados::Salvar() {
    TDBQuery& p = Pessoa();
    if (!Editando())
        return;
    p.UpdateRecord();
    const auto campo = [&](const char* n) -> TField& { return p.FieldByName(QString::fromLatin1(n)); };
    const bool exterior = !campo("PAISES_BACEN").IsNull() && campo("PAISES_BACEN").AsInteger() != 1058;
    if (exterior)
        campo("CODCIDADE").SetAsInteger(0);
    if (vazio(campo("NOME")))
        throw EPessoaInvalida(QStringLiteral("Informe o Nome Fantasia!"), QStringLiteral("NOME"));
    if (vazio(campo("RAZAOSOC")))
        throw EPessoaInvalida(QStringLiteral("Informe a Razão Social!"), QStringLiteral("RAZAOSOC"));
    if (campo("CODCIDADE").IsNull() || (!exterior && campo("CODCIDADE").AsInteger() <= 0))
        throw EPessoaInvalida(QStringLiteral("Informe a Cidade!"), QStringLiteral("CODCIDADE"));
    // The document is checked again: a refused one left in the box is never saved.
    const QString digitos = TControllerUtils().RemoveChar(campo("CPF").AsString());
    if (!digitos.isEmpty()) {
        if (DocumentoDuplicado(digitos))
            throw EPessoaInvalida(QStringLiteral("Cliente já cadastrado!"), QStringLiteral("CPF"));
        const bool valido = (digitos.size() == 11 && TControllerUtils().ValidaCPF(digitos)) ||
                            (digitos.size() == 14 && TControllerUtils().ValidaCNPJ(digitos));
        if (!valido)
            throw EPessoaInvalida(QStringLiteral("CPF ou CNPJ inválido!"), QStringLiteral("CPF"));
        if (digitos.size() == 14) {
            const QString ie = VerificarIE();
            if (!ie.isEmpty())
                throw EPessoaInvalida(ie, QStringLiteral("RG"));
        }
    }

    const bool existente = p.State() == TDataSetState::dsEdit;
    try {
        campo("OPERADOR").SetAsString(Usuario.left(40));
        campo("DATA_OPERADOR").SetAsDateTime(QDateTime::currentDateTime());
        // The sales move with the person, in the same transaction, before the row leaves the edit state.
        if (existente && OnAtualizarVendas)
            OnAtualizarVendas(*m_l->escrita, campo("CODCLI").AsInteger(), campo("CODCIDADE").AsInteger());
        if (!PetShop) {
            if (campo("BLOQUEADO").AsBoolean())
                campo("DATA_BLOQUEADO").SetAsDate(QDate::currentDate());
            else
                campo("DATA_BLOQUEADO").Clear();
        }
        p.AfterPost = nullptr; // committed below, with the sales
        p.Post();
        p.AfterPost = [this](TDataSet&) { Conexao().Commit(); };
        if (!m_senhaPendente.isEmpty())
            Conexao().ExecSQL(QStringLiteral(R"(update "CADCLI" set "SENHA" = :senha where "CODCLI" = :cod)"),
                              {{QStringLiteral("senha"), m_senhaPendente},
                               {QStringLiteral("cod"), campo("CODCLI").AsInteger()}});
        Conexao().Commit();
        m_senhaPendente.clear();
    } catch (...) {
        p.AfterPost = [this](TDataSet&) { Conexao().Commit(); };
        m_controller->Conexao()->Rollback();
        throw;
    }
}

bool PessoaDados::DocumentoDuplicado(const QString& digitos) {
    const TDBQuery& p = Pessoa();
    // Both layouts know the three rules: 2 accepts duplicates on the pet-shop layout too.
    const int regra = Config.Duplicidade;
    if (regra == 2 || digitos.isEmpty())
        return false;
    QString sql = QStringLiteral(R"(select count(*) from "CADCLI" where )") + CPFSemPontuacao() +
                  QStringLiteral(R"( = :doc and "CODCLI" <> :cod)");
    TParamValues params{{QStringLiteral("doc"), digitos}, {QStringLiteral("cod"), CodigoPessoa()}};
    if (regra == 1) {
        const TField& cidade = p.FieldByName(QStringLiteral("CODCIDADE"));
        sql += QStringLiteral(R"( and COALESCE("CODCIDADE", 0) = :cidade)");
        params.Add(QStringLiteral("cidade"),
                   !cidade.IsNull() && cidade.AsInteger() > 0 ? cidade.AsInteger() : 0);
    }
    TDBQuery& t = *m_l->trabalho->GetQuery();
    t.Close();
    t.SQL.SetText(sql);
    for (const auto& [nome, valor] : params.Items())
        t.ParamByName(nome).SetValue(valor);
    t.Open();
    const bool achou = t.Fields(0).AsInteger() > 0;
    t.Close();
    return achou;
}

ResultadoDocumento PessoaDados::VerificarDocumento() {
    if (!Editando())
        return ResultadoDocumento::Vazio;
    Pessoa().UpdateRecord();
    TField& cpf = Pessoa().FieldByName(QStringLiteral("CPF"));
    TControllerUtils u;
    const QString d = u.RemoveChar(cpf.AsString());
    if (d.isEmpty())
        return ResultadoDocumento::Vazio;
    if (DocumentoDuplicado(d))
        return ResultadoDocumento::Duplicado;
    if (d.size() == 11 && u.ValidaCPF(d)) {
        cpf.SetAsString(u.FormataCPF(d));
        return ResultadoDocumento::CPF;
    }
    if (d.size() == 14 && u.ValidaCNPJ(d)) {
        cpf.SetAsString(u.FormataCNPJ(d));
        return ResultadoDocumento::CNPJ;
    }
    return ResultadoDocumento::Invalido;
}

QString PessoaDados::VerificarIE() {
    const TDBQuery& p = Pessoa();
    const TField& pais = p.FieldByName(QStringLiteral("PAISES_BACEN"));
    if (!pais.IsNull() && pais.AsInteger() != 1058)
        return {};
    const QVariant uf = Conexao().ExecSQLScalar(
        QStringLiteral(R"(select "UF" from "CADCIDADE" where "CODCIDADE" = :cidade)"),
        {{QStringLiteral("cidade"), p.FieldByName(QStringLiteral("CODCIDADE")).AsInteger()}});
    if (uf.isNull())
        return QStringLiteral("Informe a Cidade!");
    return TRUVeValidador::ValidarIE(p.FieldByName(QStringLiteral("RG")).AsString(), uf.toString());
}

void PessoaDados::NomeDeixado() {
    if (!Editando())
        return;
    Pessoa().UpdateRecord();
    TDBQuery& p = Pessoa();
    if (vazio(p.FieldByName(QStringLiteral("RAZAOSOC"))))
        p.FieldByName(QStringLiteral("RAZAOSOC"))
            .SetAsString(p.FieldByName(QStringLiteral("NOME")).AsString());
}

void PessoaDados::AplicarConsultaCNPJ(const ConsultaCNPJ& c) {
    if (!Editando())
        return;
    TDBQuery& p = Pessoa();
    const auto campo = [&](const char* n) -> TField& { return p.FieldByName(QString::fromLatin1(n)); };
    campo("RAZAOSOC").SetAsString(c.RazaoSocial);
    campo("NOME").SetAsString(c.NomeFantasia);
    campo("RUA").SetAsString(c.Logradouro);
    campo("NUMERO").SetAsString(c.Numero);
    campo("COMPLEMENTO").SetAsString(c.Complemento);
    campo("BAIRRO").SetAsString(c.Bairro);
    campo("CODCIDADE").SetAsInteger(c.CodCidade);
    campo("CEP").SetAsString(c.CEP);
    campo("PAISES_BACEN").SetAsInteger(1058);
}

bool PessoaDados::PreencherCEP(CaixaCEP caixa) {
    if (!Editando())
        return false;
    Pessoa().UpdateRecord();
    TDBQuery& p = Pessoa();
    const auto campo = [&](const char* n) -> TField& { return p.FieldByName(QString::fromLatin1(n)); };
    const char* colCep = caixa == CaixaCEP::Principal  ? "CEP"
                         : caixa == CaixaCEP::Cobranca ? "CEPCOB"
                                                       : "CEP_ENTREGA";
    const char* colRua = caixa == CaixaCEP::Principal  ? "RUA"
                         : caixa == CaixaCEP::Cobranca ? "RUACOB"
                                                       : "RUA_ENTREGA";
    if (vazio(campo(colCep)) || !vazio(campo(colRua)))
        return false;
    const QMap<QString, QString> e = TControllerUtils().ConsultarCEP(campo(colCep).AsString(), URLServicoCEP);
    if (e.isEmpty())
        return false;
    const auto v = [&](const char* k) { return e.value(QString::fromLatin1(k)); };
    switch (caixa) {
    case CaixaCEP::Principal:
        campo("RUA").SetAsString(v("logradouro"));
        campo("COMPLEMENTO").SetAsString(v("complemento"));
        campo("BAIRRO").SetAsString(v("bairro"));
        campo("CODCIDADE").SetAsInteger(v("codcidade").toInt());
        campo("PAISES_BACEN").SetAsInteger(1058);
        break;
    case CaixaCEP::Cobranca:
        campo("RUACOB").SetAsString(v("logradouro"));
        campo("COMPLEMENTOCOB").SetAsString(v("complemento"));
        campo("BAIRROCOB").SetAsString(v("bairro"));
        campo("CIDADECOB").SetAsString(v("cidade"));
        campo("UFCOB").SetAsString(v("uf"));
        break;
    case CaixaCEP::Entrega:
        campo("RUA_ENTREGA").SetAsString(v("logradouro"));
        campo("COMPLEMENTO_ENTREGA").SetAsString(v("complemento"));
        campo("BAIRRO_ENTREGA").SetAsString(v("bairro"));
        campo("CIDADE_ENTREGA").SetAsString(v("cidade"));
        campo("UF_ENTREGA").SetAsString(v("uf"));
        break;
    }
    return true;
}

void PessoaDados::AtualizarTotalSalario() {
    if (!Editando())
        return;
    Pessoa().UpdateRecord();
    TDBQuery& p = Pessoa();
    const Currency total = p.FieldByName(QStringLiteral("SALARIO")).AsCurrency() +
                           p.FieldByName(QStringLiteral("INSALUBRIDADE")).AsCurrency();
    p.FieldByName(QStringLiteral("TOTAL_SALARIO")).SetAsCurrency(total);
}

void PessoaDados::EmailWebDeixado() {
    if (!Editando())
        return;
    Pessoa().UpdateRecord();
    TDBQuery& p = Pessoa();
    TField& email = p.FieldByName(QStringLiteral("EMAIL_CLIENTE"));
    email.SetAsString(email.AsString().trimmed().toLower());
    p.FieldByName(QStringLiteral("USUARIO")).SetAsString(email.AsString());
}

void PessoaDados::DefinirSenha(const QString& digitada) {
    if (!Editando() || digitada.isEmpty())
        return;
    m_senhaPendente = TControllerUtils().MD5(digitada);
}

} // namespace talvex::registers
