/*
 * Keeps one fiscal document open for editing: a header query, its detail queries and the registers
 * they look things up in. Table and column names come from FamiliaDFe, so the same code builds the
 * SQL for each family. Detail queries registered through detalhe() follow the header: they are
 * reopened, posted and cancelled with it. The header's edit state is the gate: navigating,
 * locating and deleting need it off, adding documents needs it on. Changes stay in one transaction
 * until a save commits them or a cancel rolls them back.
 */
#include "transport/dados_dfe.h"

#include "fiscal/dfe/dfe_utils_doc.h"
#include "platform/db/connection.h"
#include "platform/db/datasource.h"
#include "platform/db/query.h"
#include "transport/cadastro_transporte.h"
#include "transport/dao_dfe.h"
#include "transport/transport_exceptions.h"
#include "transport/transporte_util.h"

#include <QDateTime>

namespace talvex::transport {

// "100 - Autorizado" gives "100"; an empty text gives an empty code.
QString CodigoStatus(const QString& statusRet) {
    return statusRet.trimmed().left(3);
}

// The registers are opened here and stay open, as the lookup fields and plate searches read from
// them. The header, documents and list queries are only created; abrirUltimo, Abrir or
// PesquisarLista opens them.
DadosDFe::DadosDFe(const FamiliaDFe& familia, TDBConnection& conexao, const TDataSet& empresa,
                   const QString& usuario, std::unique_ptr<ModeloDAODFe> dao, const QString& clientes)
    : m_familia(familia), m_conexao(conexao), m_empresa(empresa), m_usuario(usuario), m_dao(std::move(dao)) {
    NovaConsulta(conexao, m_cabecalho, m_dsCabecalho, DSCabecalho, false);
    NovaConsulta(conexao, m_documentos, m_dsDocumentos, DSDocumentos, false);
    NovaConsulta(conexao, m_veiculos, m_dsVeiculos, DSVeiculos, true);
    NovaConsulta(conexao, m_condutores, m_dsCondutores, DSCondutores, true);
    NovaConsulta(conexao, m_cidades, m_dsCidades, DSCidades, true);
    NovaConsulta(conexao, m_clientes, m_dsClientes, DSClientes, true);
    NovaConsulta(conexao, m_lista, m_dsLista, DSLista, true);
    // Typing in a bound control must not start an edit by itself; editing starts through Incluir
    // or Alterar.
    DSCabecalho->AutoEdit = false;

    AbrirSql(*m_cidades,
             QStringLiteral(R"(select "CODCIDADE", "CODUF", "DESCRICAO", "UF" from public."CADCIDADE" )"
                            R"(order by "DESCRICAO", "UF")"));
    AbrirSql(*m_veiculos, QStringLiteral(R"(select * from public."VEICULOS" order by "PLACA")"));
    AbrirSql(*m_condutores, QStringLiteral(R"(select * from public."CONDUTORES" order by "NOME")"));
    AbrirSql(*m_clientes, clientes);

    // Quoted because PostgreSQL folds unquoted names to lower case.
    m_cabecalho->UpdateTable = QLatin1Char('"') + nome(m_familia.Tabela) + QLatin1Char('"');
    m_cabecalho->KeyFields = nome(m_familia.Chave);
    detalhe(*m_documentos, m_familia.Documentos, m_familia.ChaveDocumentos, m_familia.Chave, "N_NFE");
}

DadosDFe::~DadosDFe() = default;

void DadosDFe::detalhe(TDBQuery& q, const char* tabela, const char* chave, const char* vinculo,
                       const char* ordem) {
    // The lambda asks for the header's code when it is called, not now, so rows added later link
    // to whichever document is open then.
    ConfigurarDetalhe(q, tabela, chave, vinculo, [this] { return Codigo(); });
    // Keeps a pointer to the query, which must therefore live as long as this object. The order of
    // registration is also the order of posting and deleting.
    m_detalhes << Detalhe{&q, tabela, vinculo, ordem};
}

// One city code feeds two lookup fields, so name and state change together when the code does.
void DadosDFe::cidadeDoCabecalho(const char* municipio, const char* uf, const char* chave) {
    LookupCidade(*m_cabecalho, *m_cidades, municipio, chave, "DESCRICAO", 40);
    LookupCidade(*m_cabecalho, *m_cidades, uf, chave, "UF", 2);
}

// Plate, tare and capacities are looked up in the vehicle register through the row's code, so they
// follow the register and not a copy kept in the row.
void DadosDFe::veiculoDaLinha(TDBQuery& q, const char* colunaCodigo) {
    const QString codigo = nome(colunaCodigo);
    const auto campo = [&](const char* campoLinha, const char* coluna, TFieldType tipo) {
        q.AddLookupField(nome(campoLinha), tipo, codigo, m_veiculos.get(), QStringLiteral("CODVEICULO"),
                         nome(coluna));
    };
    campo("placa_reboque_veiculo", "PLACA", TFieldType::ftString);
    campo("tara_reboque", "TARA", TFieldType::ftInteger);
    campo("cap_kg_reboque", "CAP_KG", TFieldType::ftInteger);
    campo("cap_m3_reboque", "CAP_M3", TFieldType::ftInteger);
}

void DadosDFe::abrirUltimo() {
    // On an empty table max() is null, which converts to 0, and the screen opens without a
    // document.
    Abrir(m_conexao
              .ExecSQLScalar(QStringLiteral(R"(select max("%1") from "%2")")
                                 .arg(nome(m_familia.Chave), nome(m_familia.Tabela)))
              .toInt());
    PesquisarLista({}, {}, 0);
    m_conexao.Commit();
}

// ---- header ------------------------------------------------------------------------------------------

int DadosDFe::Codigo() const {
    return CodigoCabecalho(*m_cabecalho, nome(m_familia.Chave));
}

bool DadosDFe::Editando() const {
    return EmEdicao(*m_cabecalho);
}

bool DadosDFe::Inserindo() const {
    return m_cabecalho->State() == TDataSetState::dsInsert;
}

void DadosDFe::Abrir(int cod) {
    // The header comes first because abrirDetalhes takes the code from it.
    AbrirCabecalho(*m_cabecalho, nome(m_familia.Tabela), nome(m_familia.Chave), cod);
    abrirDetalhes();
}

void DadosDFe::abrirDetalhes() {
    const int cod = Codigo();
    for (const Detalhe& d : m_detalhes)
        AbrirDetalhe(*d.Consulta, d.Tabela, d.Vinculo, d.Ordem, cod);
}

// Refuses during an edit, since opening another document would drop what was typed. When the code
// does not exist it returns false, but the previous document has already been replaced.
bool DadosDFe::LocalizarPorCodigo(int cod) {
    if (Editando())
        return false;
    Abrir(cod);
    m_conexao.Commit();
    return Codigo() > 0;
}

int DadosDFe::CodigoPorNumero(int numero) {
    // When several documents share the number, the one with the highest code wins; no match gives
    // 0.
    const QVariant cod = m_conexao.ExecSQLScalar(
        QStringLiteral(R"(select max("%1") from "%2" where "%3" = :n)")
            .arg(nome(m_familia.Chave), nome(m_familia.Tabela), nome(m_familia.Numero)),
        {{QStringLiteral("n"), numero}});
    return cod.isNull() ? 0 : cod.toInt();
}

bool DadosDFe::LocalizarPorNumero(int numero) {
    if (Editando())
        return false;
    return LocalizarPorCodigo(CodigoPorNumero(numero));
}

void DadosDFe::Navegar(int passo) {
    if (Editando())
        return;
    // Steps below -2 are held at -2, so -5 acts as -2 while -1, 1 and 2 pass unchanged. A null
    // result means there is nowhere to go, and the current document stays open.
    const QVariant cod = CodigoVizinho(m_conexao, nome(m_familia.Tabela), nome(m_familia.Chave),
                                       passo <= -2 ? -2 : passo, Codigo());
    if (!cod.isNull())
        LocalizarPorCodigo(cod.toInt());
}

void DadosDFe::Incluir() {
    if (Editando())
        return;
    TDBQuery& h = *m_cabecalho;
    h.Append();
    // The key is set at once, before the header is posted, so that the details opened below are
    // already tied to the new document.
    h.FieldByName(nome(m_familia.Chave)).SetAsInteger(m_dao->GetSequence());
    novoCabecalho(h);
    abrirDetalhes();
}

void DadosDFe::Alterar() {
    if (!Editando() && Codigo() > 0)
        m_cabecalho->Edit();
}

void DadosDFe::carimbarESalvar() {
    TDBQuery& h = *m_cabecalho;
    // Brings text still pending in the screen's controls into the fields, so the validation below
    // sees it.
    h.UpdateRecord();
    const QStringList faltam = ValidarCabecalho();
    // Thrown before the try, so an incomplete header rolls nothing back and the user goes on
    // editing.
    if (!faltam.isEmpty())
        throw CabecalhoIncompleto(faltam);
    conferirCabecalho();
    try {
        TField& n = h.FieldByName(nome(m_familia.Numero));
        // A typed number stays; an empty one is the next, drawn under the lock that the commit releases.
        if (n.IsNull() || n.AsInteger() <= 0)
            n.SetAsInteger(m_dao->ProximoNumero(emitente()));
        h.FieldByName(QStringLiteral("OPERADOR")).SetAsString(m_usuario.left(40));
        h.FieldByName(QStringLiteral("DATA_OPERADOR")).SetAsDateTime(QDateTime::currentDateTime());
        // The header is posted before its details so that their parent row exists. One commit
        // covers them all, so a failure in any detail undoes the header too.
        h.Post();
        for (const Detalhe& d : m_detalhes)
            if (EmEdicao(*d.Consulta))
                d.Consulta->Post();
        m_conexao.Commit();
    } catch (...) {
        m_conexao.Rollback();
        throw;
    }
}

void DadosDFe::Salvar() {
    if (!Editando())
        return;
    carimbarESalvar();
    // Reopened so that the screen shows the rows as the database stored them.
    Abrir(Codigo());
    m_conexao.Commit();
}

// Saves and goes back to editing the same document. What it saved is committed, so a later
// Cancelar undoes only the changes made after it.
void DadosDFe::SalvarEContinuar() {
    if (!Editando())
        return;
    carimbarESalvar();
    m_cabecalho->Edit();
}

// Tells whether the document exists in the database: a cancelled insert was never stored and gives
// 0.
int DadosDFe::codigoAposCancelar(int cod) {
    const QVariant existe =
        m_conexao.ExecSQLScalar(QStringLiteral(R"(select "%1" from "%2" where "%1" = :id)")
                                    .arg(nome(m_familia.Chave), nome(m_familia.Tabela)),
                                {{QStringLiteral("id"), cod}});
    return existe.isNull() ? 0 : cod;
}

void DadosDFe::Cancelar() {
    // Details are cancelled before the header they hang from. The rollback then undoes rows that
    // were posted but not committed.
    for (const Detalhe& d : m_detalhes)
        if (EmEdicao(*d.Consulta))
            d.Consulta->Cancel();
    if (EmEdicao(*m_cabecalho))
        m_cabecalho->Cancel();
    m_conexao.Rollback();
    const int cod = codigoAposCancelar(Codigo());
    // After an abandoned insert there is nothing to return to, so the highest code is opened:
    // cancelling a new 51 when 50 is the last stored shows 50.
    Abrir(cod > 0 ? cod
                  : m_conexao
                        .ExecSQLScalar(QStringLiteral(R"(select max("%1") from "%2")")
                                           .arg(nome(m_familia.Chave), nome(m_familia.Tabela)))
                        .toInt());
    m_conexao.Commit();
}

void DadosDFe::Excluir() {
    const int cod = Codigo();
    if (Editando() || cod <= 0)
        return;
    const QString tabela = nome(m_familia.Tabela), chave = nome(m_familia.Chave);
    ExcluirNaTransacao(
        m_conexao,
        [&] {
            // What stands at the authority, or may, is kept: the database's rule, asked under the row's lock.
            StatusSobTrava(m_conexao, tabela, QStringLiteral("STATUS_%1_RET").arg(tabela), chave, cod);
            // An empty text means the deletion may go on; otherwise it is the message shown to the
            // user.
            const QString motivo = m_dao->MotivoNaoExcluir(cod);
            if (!motivo.isEmpty())
                throw ERegistroInvalido(motivo);
            // Only details linked by the header's own key can be deleted with its code. Those
            // linked through another column are passed over here. The header's row goes last,
            // after the rows that refer to it.
            for (const Detalhe& d : m_detalhes)
                if (chave == QLatin1String(d.Vinculo))
                    ApagarLinhas(m_conexao, {d.Tabela}, chave, cod);
            apagarOutros(cod);
            ApagarLinhas(m_conexao, {m_familia.Tabela}, chave, cod);
        },
        [&] { Abrir(cod); });
    Navegar(-1);
    if (Codigo() == 0)
        Navegar(2);
    if (Codigo() == 0)
        Abrir(0);
    // Reloads the list without filters, so a search made before the deletion is no longer applied.
    PesquisarLista({}, {}, 0);
    m_conexao.Commit();
}

// ---- documents ---------------------------------------------------------------------------------------

void DadosDFe::prepararCabecalho(const QString& semEdicao) {
    if (!Editando())
        throw ERegistroInvalido(semEdicao);
    m_cabecalho->UpdateRecord();
    const QStringList faltam = ValidarCabecalho();
    if (!faltam.isEmpty())
        throw CabecalhoIncompleto(faltam);
    // A new header is stored first, so the documents have a parent row to refer to. A header
    // already stored is left in edit, its changes unsaved.
    if (Inserindo())
        SalvarEContinuar();
}

void DadosDFe::novoDocumento(int numero, const QString& chave, double total, double peso,
                             const QVariant& codVenda, const QVariant& volumes) {
    TDBQuery& d = *m_documentos;
    d.Append();
    // A null sale or volume count leaves the column null, which keeps "not informed" apart from
    // zero.
    if (!codVenda.isNull())
        d.FieldByName(QStringLiteral("CODVENDA")).SetAsInteger(codVenda.toInt());
    d.FieldByName(QStringLiteral("N_NFE")).SetAsInteger(numero);
    d.FieldByName(QStringLiteral("CHAVE_NFE")).SetAsString(chave);
    d.FieldByName(QStringLiteral("TOTAL")).SetAsFloat(total);
    d.FieldByName(QStringLiteral("PESO_BRUTO")).SetAsFloat(peso);
    if (!volumes.isNull())
        d.FieldByName(QStringLiteral("QTDE_VOLUMES")).SetAsInteger(volumes.toInt());
    d.Post();
}

void DadosDFe::ExcluirDocumento() {
    TDBQuery& d = *m_documentos;
    if (!Editando() || !d.Active() || d.IsEmpty())
        return;
    // A row still being typed was never part of the totals, so dropping it needs no recalculation.
    if (d.State() == TDataSetState::dsInsert) {
        d.Cancel();
        return;
    }
    d.Delete();
    totaisDosDocumentos();
}

int DadosDFe::AdicionarVendas(const QList<int>& codVendas) {
    if (!Editando())
        return 0;
    // Runs once, before the first sale, and may throw; nothing has been added by then.
    prepararParaDocumentos();
    int n = 0;
    TDBQuery venda(&m_conexao);
    venda.SQL.SetText(QStringLiteral(
        R"(select "NF", "CHAVE", "TOTAL", "PESOB", "PESOL" from "VENDAS" where "CODVENDA" = :cod)"));
    for (int cod : codVendas) {
        venda.Close();
        venda.ParamByName(QStringLiteral("cod")).SetAsInteger(cod);
        venda.Open();
        // A sale code that does not exist is skipped and not counted in the result.
        if (venda.IsEmpty())
            continue;
        bool ok = false;
        // The number is stored as text: " 123 " gives 123, while a blank or non-numeric one fails
        // the conversion and is refused as a sale without an NF-e.
        const int nf = venda.FieldByName(QStringLiteral("NF")).AsString().trimmed().toInt(&ok);
        if (!ok || nf <= 0)
            throw ERegistroInvalido(
                QStringLiteral("A venda %1 não tem NFe emitida: emita a NFe antes de adicioná-la ao %2.")
                    .arg(cod)
                    .arg(nome(m_familia.Sigla)));
        const double total = venda.FieldByName(QStringLiteral("TOTAL")).AsFloat();
        // The gross weight the sale's NF-e carries; the net one when no gross weight was typed.
        const double bruto = venda.FieldByName(QStringLiteral("PESOB")).AsFloat();
        // With gross 0 and net 80 the document carries 80.
        const double peso = bruto > 0 ? bruto : venda.FieldByName(QStringLiteral("PESOL")).AsFloat();
        novoDocumento(nf, SomenteNumeros(venda.FieldByName(QStringLiteral("CHAVE")).AsString()), total, peso,
                      cod);
        vendaAdicionada(peso, total);
        ++n;
    }
    // The totals are settled once after the loop, and left alone when no sale was added.
    if (n > 0)
        totaisAposVendas();
    return n;
}

ResultadoImportacao DadosDFe::ImportarXML(const QStringList& arquivos,
                                          const std::function<void(int, int)>& progresso) {
    ResultadoImportacao r;
    // Comes before the edit check, so choosing no file raises no error even when nothing is being
    // edited.
    if (arquivos.isEmpty())
        return r;
    if (!Editando())
        throw ERegistroInvalido(QStringLiteral("Clique em Incluir ou Alterar antes de importar documentos."));
    for (int i = 0; i < arquivos.size(); ++i) {
        // Called before each file and counted from 1: two files give (1, 2) and (2, 2).
        if (progresso)
            progresso(i + 1, int(arquivos.size()));
        importarArquivo(arquivos[i], r);
    }
    // Once for the whole batch; each file only adds its rows and notes to r.
    totaisDosDocumentos();
    return r;
}

void DadosDFe::definirPlaca(TDBQuery& linha, const QString& placa, const char* colunaCodigo,
                            const char* colunaPlaca) {
    if (!EmEdicao(linha))
        return;
    // The register is searched with the plate as given, hyphen included; only the copy stored in
    // the row is stripped: ABC-1234 is searched, ABC1234 is kept.
    const QVariant cod = m_veiculos->Lookup(QStringLiteral("PLACA"), placa, QStringLiteral("CODVEICULO"));
    if (cod.isNull())
        throw ERegistroInvalido(QStringLiteral("Veículo de placa \"%1\" não cadastrado.").arg(placa),
                                nome(colunaPlaca));
    linha.FieldByName(nome(colunaCodigo)).SetAsInteger(cod.toInt());
    // The layout's plate is letters and digits only, seven of them.
    linha.FieldByName(nome(colunaPlaca))
        .SetAsString(QString(placa).remove(QLatin1Char('-')).trimmed().left(7));
}

// Three outcomes: no value when the header is incomplete, with a notice added and nothing thrown,
// so the other files can go on; true when a new header was saved just now; false when it was
// already stored.
std::optional<bool> DadosDFe::cabecalhoParaImportar(const QString& arquivo, ResultadoImportacao& r,
                                                    bool lerCaixas) {
    if (lerCaixas)
        m_cabecalho->UpdateRecord();
    const QStringList faltam = ValidarCabecalho();
    if (!faltam.isEmpty()) {
        r.Avisos << NomeArquivo(arquivo) + QStringLiteral(": ") + faltam.join(QLatin1Char(' '));
        return std::nullopt;
    }
    // Read before the save, because SalvarEContinuar leaves the header in edit and no longer in
    // insert.
    const bool novo = Inserindo();
    if (novo)
        SalvarEContinuar();
    return novo;
}

// ---- the document built ------------------------------------------------------------------------------

void DadosDFe::ConferirParaGerar() const {
    const QString sigla = nome(m_familia.Sigla);
    // Tested before the code, so a new document not yet saved gets the request to save it and not
    // the message that none is selected.
    if (Editando())
        throw ERegistroInvalido(QStringLiteral("Salve o %1 antes de gerá-lo.").arg(sigla));
    if (Codigo() <= 0)
        throw ERegistroInvalido(QStringLiteral("Nenhum %1 selecionado.").arg(sigla));
}

// Looks in three places in order: the access key, the stored code, and last a new one. This way
// generating a document again gives the same code and so the same key.
int DadosDFe::CodigoNumerico() {
    const TDBQuery& h = *m_cabecalho;
    const auto texto = [&h](const QString& coluna) {
        const TField* f = h.FindField(coluna);
        return f && !f->IsNull() ? SomenteNumeros(f->AsString().trimmed()) : QString();
    };
    const QString chave = texto(QStringLiteral("CHAVE_") + nome(m_familia.Tabela));
    const QString guardado = texto(nome(m_familia.CodigoChave));
    // The code takes the eight digits from index 35 of the key, after state, date, CNPJ, model,
    // series, number and emission type. That needs at least 43 digits; a shorter text is not taken
    // for a key.
    if (chave.size() >= 43)
        return chave.mid(35, 8).toInt();
    if (!guardado.isEmpty())
        return guardado.toInt();
    const TField* numero = h.FindField(nome(m_familia.Numero));
    const int codigo =
        RUVeDFeUtil::GerarCodigoDFe(numero && !numero->IsNull() ? int(numero->AsInteger()) : 0);
    const int cod = Codigo();
    try {
        // Stored padded to eight digits, 1234 as "00001234", which reads back as the same number.
        // It is committed before it is returned, so the next call finds it.
        m_dao->Atualizar(nome(m_familia.CodigoChave),
                         QStringLiteral("%1").arg(codigo, 8, 10, QLatin1Char('0')), cod);
        m_conexao.Commit();
    } catch (...) {
        m_conexao.Rollback();
        throw;
    }
    // The header on screen still lacks the new code, so it is read again.
    Abrir(cod);
    m_conexao.Commit();
    return codigo;
}

// ---- search ------------------------------------------------------------------------------------------

void DadosDFe::PesquisarLista(const QDate& inicial, const QDate& final, int numero) {
    // An invalid date or a number of 0 or less leaves that filter out. The conditions that add SQL
    // here are repeated where the parameters are set, and both must change together, or a
    // parameter would be missing or unknown.
    TDBQuery& l = *m_lista;
    l.Close();
    const QString t = nome(m_familia.Tabela), chave = nome(m_familia.Chave), num = nome(m_familia.Numero);
    QString sql = QStringLiteral(R"(select "%1".* from "%1" where "%1"."%2" > 0)").arg(t, chave);
    if (inicial.isValid())
        sql += QStringLiteral(R"( and "%1"."DATA" >= :data_ini)").arg(t);
    // Strictly less than the day after: for 10 May the limit is 11 May at 00:00, so a document of
    // 10 May at 23:59 is found.
    if (final.isValid())
        sql += QStringLiteral(R"( and "%1"."DATA" < :data_fin)").arg(t);
    // A bill of lading is found by its number or by one of the documents it carries.
    if (numero > 0)
        sql += m_familia.PesquisaNosDocumentos
                   ? QStringLiteral(R"( and ("%1"."%3" = :num or exists (select 1 from "%4" n where )"
                                    R"(n."%2" = "%1"."%2" and n."N_NFE" = :num_nfe)))")
                         .arg(t, chave, num, nome(m_familia.Documentos))
                   : QStringLiteral(R"( and "%1"."%2" = :num)").arg(t, num);
    // Newest date first, and within the same instant the highest number first.
    sql += QStringLiteral(R"( order by "%1"."DATA" desc, "%1"."%2" desc)").arg(t, num);
    l.SQL.SetText(sql);
    if (inicial.isValid())
        l.ParamByName(QStringLiteral("data_ini")).SetAsDateTime(QDateTime(inicial, QTime(0, 0)));
    // The whole last day counts.
    if (final.isValid())
        l.ParamByName(QStringLiteral("data_fin")).SetAsDateTime(QDateTime(final.addDays(1), QTime(0, 0)));
    if (numero > 0) {
        l.ParamByName(QStringLiteral("num")).SetAsInteger(numero);
        // This parameter is in the SQL only for families that are also searched by their
        // documents.
        if (m_familia.PesquisaNosDocumentos)
            l.ParamByName(QStringLiteral("num_nfe")).SetAsInteger(numero);
    }
    l.Open();
    // Not during an edit: the commit would make rows already posted in it permanent, and Cancelar
    // could no longer roll them back.
    if (!Editando())
        m_conexao.Commit();
}

} // namespace talvex::transport
