/*
 * Prepares the documents of the NFS-e screen: reads orders or instalments, turns each into a model
 * with amount, activity and numbers, and supplies e-mail texts, recipients and file names.
 * CarregarListaNFSe runs carregar for each key, which reads the row through lerRegistro, settles
 * the activity and then draws missing numbers. Data is read through the queries in m_fonte, while
 * numbers are drawn on the separate session m_conexao, so committing a number does not commit
 * other pending work. The recipient and file name methods work on m_atual, set by the first
 * successful load.
 */
#include "services/nfse_dados.h"

#include "data/conexao_paralela.h"
#include "data/opcoes_empresa.h"
#include "finance/boleto_email.h"
#include "finance/dao_recebimentos.h"
#include "fiscal/nfse/ruve_nfsex.h"
#include "fiscaltables/dao_ibptax.h"
#include "fiscaltables/fiscal_utils.h"
#include "platform/base/eruve_exception.h"
#include "platform/base/format_settings.h"
#include "platform/base/ini_file.h"
#include "platform/db/connection.h"
#include "platform/db/field.h"
#include "platform/db/query.h"
#include "registers/dao_pessoa.h"
#include "services/modelo_dao_servicos.h"
#include "services/nfse_campos.h"

#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>

namespace talvex::services {

using nfse::digitos;
using nfse::inteiro;
using nfse::texto;

namespace {

// Ini section of the e-mail texts, and also the name the OAuth token is looked up under, so
// changing it loses both.
const QString kEmail = QStringLiteral("EmailNFSE");

} // namespace

// The initializers after the first read m_fonte because fonte has been moved from. Members are
// initialized in declaration order, so m_fonte has to be declared before those that use it.
NFSeDados::NFSeDados(FonteNFSe fonte, TRUVeNFSeX& nfse, AmbienteNFSe ambiente)
    : m_fonte(std::move(fonte)), m_nfse(nfse), m_amb(std::move(ambiente)),
      m_conexao(talvex::data::SessaoPropria(*m_fonte.ZConnectionDB, QStringLiteral("nfse-"))),
      m_atividades(std::make_unique<TDBQuery>(m_fonte.ZConnectionDB)),
      m_consulta(std::make_unique<TDBQuery>(m_fonte.ZConnectionDB)),
      m_servItens(std::make_unique<TDBQuery>(m_fonte.ZConnectionDB)),
      m_temp(std::make_unique<QTemporaryDir>()) {
    m_controle = TControleFiscalNFSe::New(*m_conexao);
    m_utils = TControleFiscalUtils::New(
        ConsultasIBPTAX::Sobre(*m_fonte.ZQIBPTAX, *m_fonte.ZQEmpresa, *m_fonte.ZConnectionDB, *m_fonte.Ini));
}

// Defined here, where the types held by the unique_ptr members are complete, as their deletion
// requires.
NFSeDados::~NFSeDados() = default;

// Connects on first use and again after a disconnect. The controller already holds a reference to
// this connection, so a load calls this before any number is drawn.
TDBConnection& NFSeDados::ConexaoNFSe() {
    if (!m_conexao->Connected())
        m_conexao->Connect();
    return *m_conexao;
}

// Digits only, whatever punctuation is stored; empty if the company row has no value. The ini
// entries and file names are built on it, so each company has its own.
QString NFSeDados::cnpj() const {
    return digitos(texto(*m_fonte.ZQEmpresa, "CPF"));
}

// Read from the options at each call, so a changed floor applies from the next document loaded.
int NFSeDados::NumeroMinimoRPS() const {
    return talvex::data::OpcoesDaEmpresa::Ler(*m_fonte.ZConnectionDB, m_fonte.IdEmpresa)
        .Inteiro(QStringLiteral("NUMERO_MINIMO_RPS"));
}

bool NFSeDados::IncluirParcelasNFSe() const {
    return talvex::data::OpcoesDaEmpresa::Ler(*m_fonte.ZConnectionDB, m_fonte.IdEmpresa)
        .Ligada(QStringLiteral("INCLUIR_PARCELAS_NFSE"));
}

void NFSeDados::CarregarListaNFSe(const QStringList& aListaID, TOrigemNFSe aOrigemNFSe) {
    // Keys are taken only while none are held: a later call with another list reloads the first
    // keys, which makes it a refresh.
    if (m_listaID.isEmpty())
        m_listaID = aListaID;
    m_origem = aOrigemNFSe;
    ConexaoNFSe();
    // Filled apart and moved into m_lista only when every key has loaded, so a failure on the
    // third key leaves the previous documents in place. Numbers already drawn for the first two
    // are committed on their records, where the next load finds them.
    std::vector<iModeloFiscalNFSePtr> lista;
    try {
        for (const QString& chave : m_listaID)
            lista.push_back(carregar(chave, aOrigemNFSe));
    } catch (...) {
        // Keys that never loaded are not the screen's.
        if (m_lista.empty())
            m_listaID.clear();
        throw;
    }
    m_lista = std::move(lista);
    if (!m_lista.empty() && !m_atual)
        m_atual = m_lista.front();
}

// Each origin fills a different shared query, and q points to the one holding the row. Everything
// needed is copied into the result before that query is used again.
NFSeDados::RegistroNFSe NFSeDados::lerRegistro(int id, TOrigemNFSe origem) {
    TDBQuery* q = nullptr;
    switch (origem) {
    case TOrigemNFSe::orServicos: {
        TModeloDAOServicos(consultasServicos()).ConsultarPorID(id);
        q = m_fonte.ZQServicos;
        break;
    }
    case TOrigemNFSe::orRecebimentos:
        TModeloDAORecebimentos(talvex::finance::ConsultasRecebimentos{m_fonte.Ini, m_fonte.ZConnectionDB,
                                                                      m_fonte.ZQRecebimentos, m_fonte.ZQuery})
            .ConsultarPorID(QString::number(id), QString());
        q = m_fonte.ZQRecebimentos;
        break;
    case TOrigemNFSe::orPagamentos:
        m_fonte.ConsultarPagamento(id);
        q = m_fonte.ZQPagamentos;
        break;
    }
    if (q->IsEmpty())
        throw ERUVeException(origem == TOrigemNFSe::orServicos
                                 ? QStringLiteral("OS %1 não encontrada.").arg(id)
                                 : QStringLiteral("Parcela %1 não encontrada.").arg(id));
    const bool servico = origem == TOrigemNFSe::orServicos;
    RegistroNFSe r;
    r.ctr = texto(*q, "CTR_NFSE");
    r.lote = texto(*q, "LOTE_NFSE");
    // One of the three fields with text is enough to count as sent; carregar then keeps an RPS
    // number that is below the floor.
    r.enviado = !texto(*q, "NFSE").trimmed().isEmpty() || !texto(*q, "RETORNO_NFSE").trimmed().isEmpty() ||
                !texto(*q, "CTR_PREF_NFSE").trimmed().isEmpty();
    // For orders this is the stored total that AtualizarTotalizadores writes, services plus net
    // rental, without the products sold.
    r.valor = q->FieldByName(servico ? QStringLiteral("TOTALSERV") : QStringLiteral("VALOR")).AsCurrency();
    if (servico)
        r.atividade = texto(*q, "CODIGO_ATIVIDADE").trimmed();
    // A payable's person is the supplier, an order's or receivable's the customer.
    r.pessoa = inteiro(*q, origem == TOrigemNFSe::orPagamentos ? "CODFORN" : "CODCLI");
    r.outras = servico ? texto(*q, "CHECKLIST") : QString();
    r.municipioTomador =
        servico && q->FieldByName(QStringLiteral("SERVICO_MUNICIPIO_TOMADOR_NFSE")).AsBoolean();
    r.discriminacao = texto(*q, servico ? "DESC_SERVICOS" : "DESCRICAO");
    // Takes just the digits; a text without any, or with more than an int can hold, gives 0.
    r.nfse = digitos(texto(*q, "NFSE")).toInt();
    r.emissao = q->FieldByName(QStringLiteral("DATA_EMISSAO_NFSE")).IsNull()
                    ? QDate()
                    : q->FieldByName(QStringLiteral("DATA_EMISSAO_NFSE")).AsDate();
    // Stays 0 for payables, which sends atividadeDaParcela straight to the single registered
    // activity.
    r.codServ = origem == TOrigemNFSe::orRecebimentos ? inteiro(*q, "CODSERV") : 0;
    return r;
}

iModeloFiscalNFSePtr NFSeDados::carregar(const QString& chave, TOrigemNFSe origem) {
    bool ok = false;
    const int id = chave.trimmed().toInt(&ok);
    if (!ok)
        throw ERUVeException(QStringLiteral("Código inválido para a NFSe: '%1'.").arg(chave));
    const RegistroNFSe r = lerRegistro(id, origem);
    const bool servico = origem == TOrigemNFSe::orServicos;
    double valor = r.valor;
    // An amount entered for a payable in ValoresADM, keyed by its number as text, replaces the one
    // in the database. Thousands dots are removed before the Brazilian format is parsed:
    // "1.234,56" becomes "1234,56" and then 1234.56. A text that does not parse refuses the
    // document.
    if (origem == TOrigemNFSe::orPagamentos && ValoresADM.contains(QString::number(id))) {
        double adm = 0;
        const QString t = ValoresADM.value(QString::number(id)).trimmed().remove(QLatin1Char('.'));
        if (!TryStrToFloat(t, adm, TFormatSettings::Brazil()))
            throw ERUVeException(QStringLiteral("Valor '%1' da parcela %2 inválido.")
                                     .arg(ValoresADM.value(QString::number(id)))
                                     .arg(id));
        valor = adm;
    }
    // An order's own activity is used even when blank, while an instalment without a clear one
    // raises. This and the checks above run before any number is drawn, so a document refused here
    // uses up none.
    const QString atividade = servico ? r.atividade : atividadeDaParcela(id, r.codServ);

    iModeloFiscalNFSePtr doc = m_controle->AddNFSe()->GerarNFSe();
    doc->SetOrigemNFSe(origem)
        .SetID(id)
        .SetValorServico(valor)
        .SetNCM(atividade)
        .SetOutrasInformacoes(r.outras)
        .SetIDPessoa(r.pessoa)
        .SetMunicipioTomador(r.municipioTomador)
        .SetDiscriminacao(r.discriminacao)
        .SetNumNFSe(r.nfse)
        .SetDataEmissao(r.emissao);
    // Both are given the order's number, not the key of an item row.
    if (servico)
        doc->SetIDServItemVenda(id).SetIDServItem(id);
    // The next number is the larger of the floor and the sequence's; an unsent record below the floor is
    // renumbered, one that may stand at the municipality keeps its number.
    const int piso = NumeroMinimoRPS();
    // With a floor of 500, an unsent record holding 120 gets a new number and a sent one keeps
    // 120. A blank, zero or non-numeric value reads as 0 and is drawn in either case.
    int rps = r.ctr.trimmed().isEmpty() ? 0 : r.ctr.toInt();
    if (rps <= 0 || (piso > 0 && rps < piso && !r.enviado))
        rps = doc->GerarNumRPS(id, origem, piso);
    doc->SetNumRPS(rps);
    // A positive batch number is reused, so reloading a document does not spend another. This draw
    // commits apart from the RPS one: if it fails, the RPS number stays on the record.
    doc->SetNumLote(r.lote.trimmed().isEmpty() || r.lote.toInt() <= 0 ? doc->GerarNumLote(id, origem)
                                                                      : r.lote.toInt());
    return doc;
}

// A receivable takes its service order's activity; without an order (or one without an activity) the only
// activity there is. With several, which one applies cannot be told: the instalment is refused.
QString NFSeDados::atividadeDaParcela(int idVctoVenda, int codServ) {
    TDBQuery& q = *m_consulta;
    // The code is copied out before Close, while the row can still be read. A blank activity on
    // the order falls through to the search below.
    if (codServ > 0) {
        q.Close();
        q.SQL.SetText(QStringLiteral(R"(select "CODIGO_ATIVIDADE" from "SERVICOS" where "CODSERV" = :c)"));
        q.ParamByName(QStringLiteral("c")).SetAsInteger(codServ);
        q.Open();
        const QString a = texto(q, "CODIGO_ATIVIDADE").trimmed();
        q.Close();
        if (!a.isEmpty())
            return a;
    }
    // Two rows are enough to tell none, one and several apart, however many activities are
    // registered: with five, n is 2 and the instalment is refused.
    q.SQL.SetText(QStringLiteral(
        R"(select "CODIGO_ATIVIDADE" from "SERV_ATIVIDADES" order by "CODIGO_ATIVIDADE" limit 2)"));
    q.Open();
    const int n = q.RecordCount();
    const QString a = n > 0 ? texto(q, "CODIGO_ATIVIDADE").trimmed() : QString();
    q.Close();
    if (n == 1)
        return a;
    if (n == 0)
        throw ERUVeException(QStringLiteral("Nenhuma atividade de serviço cadastrada: cadastre a atividade "
                                            "antes de emitir a NFSe."));
    throw ERUVeException(
        QStringLiteral("A parcela %1 não pertence a uma OS com Código Atividade de Serviço e há "
                       "mais de uma atividade cadastrada: informe a atividade na OS ou emita a "
                       "NFSe pela OS.")
            .arg(idVctoVenda));
}

// Without an ini, or without the entries, the texts come back empty. The entry names carry the
// company's digits and must match those SalvarTextosEmail writes.
TextosEmailNFSe NFSeDados::LerTextosEmail() const {
    TextosEmailNFSe t;
    if (!m_fonte.Ini)
        return t;
    const QString c = cnpj();
    t.Assunto = m_fonte.Ini->ReadString(kEmail, QStringLiteral("Assunto_") + c, QString());
    t.Remetente = m_fonte.Ini->ReadString(kEmail, QStringLiteral("Remetente_") + c, QString());
    t.Mensagem = m_fonte.Ini->ReadMemo(kEmail, QStringLiteral("Mensagem_") + c);
    return t;
}

// Does nothing without an ini. UpdateFile comes last so that one call covers all three entries.
void NFSeDados::SalvarTextosEmail(const TextosEmailNFSe& t) {
    if (!m_fonte.Ini)
        return;
    const QString c = cnpj();
    m_fonte.Ini->WriteString(kEmail, QStringLiteral("Assunto_") + c, t.Assunto);
    m_fonte.Ini->WriteString(kEmail, QStringLiteral("Remetente_") + c, t.Remetente);
    m_fonte.Ini->WriteMemo(kEmail, QStringLiteral("Mensagem_") + c, t.Mensagem);
    m_fonte.Ini->UpdateFile();
}

QString NFSeDados::OrigemEmail() {
    return kEmail;
}

QString NFSeDados::TokenEmail() const {
    return m_fonte.Ini ? talvex::finance::LerTokenOAuth(*m_fonte.Ini, kEmail) : QString();
}

// Empty until a document is loaded. The person is queried afresh into ZQPessoa, replacing its
// rows, and the field may hold several entries parted by ";": blanks around them are trimmed and
// empty ones, as after a trailing ";", dropped.
QStringList NFSeDados::EmailsDoTomador() {
    QStringList r;
    if (!m_atual)
        return r;
    TModeloDAOPessoa(pessoas()).ConsultarPorID(m_atual->GetIDPessoa());
    for (const QString& e : texto(*m_fonte.ZQPessoa, "EMAIL").split(QLatin1Char(';')))
        if (!e.trimmed().isEmpty())
            r << e.trimmed();
    return r;
}

talvex::registers::ConsultasPessoa NFSeDados::pessoas() const {
    return {m_fonte.ZConnectionDB, m_fonte.ZQPessoa, m_fonte.ZQPessoaIndIntermed, m_fonte.ZQUpdate,
            m_fonte.ZQuery};
}

// Filled by position: the order must follow the struct's fields, and as the queries share one type
// the compiler would not notice two swapped. Item rows go to this object's own m_servItens, not to
// a query of m_fonte.
ConsultasServicos NFSeDados::consultasServicos() const {
    return {m_fonte.ZConnectionDB, m_fonte.ZQServicos, m_servItens.get(), m_fonte.ZQuery, m_fonte.ZQUpdate};
}

// Empty without an ini or an entry for this company; the paths ObterNomeArquivo builds are then
// relative.
QString NFSeDados::pastaNFSe() const {
    return m_fonte.Ini ? m_fonte.Ini->ReadString(QStringLiteral("ArquivosNFSE"),
                                                 QStringLiteral("PathNFSe_") + cnpj(), QString())
                       : QString();
}

// Needs a current document, since m_atual is dereferenced at once. A missing issue date is
// replaced by 1899-12-30, which puts 9912 in the name and 189912 as the month folder.
QString NFSeDados::ObterNomeArquivo(TipoArquivo tipo, bool pdf) {
    const iModeloFiscalNFSe& d = *m_atual;
    const QDate data = d.GetDataEmissao().isValid() ? d.GetDataEmissao() : QDate(1899, 12, 30);
    const bool nota = tipo == TipoArquivo::NFSe;
    const QString sub = nota ? QStringLiteral("Notas") : QStringLiteral("Recibos");
    // The first two digits of the company's city code: 3550308 gives 35.
    const QString uf = digitos(texto(*m_fonte.ZQEmpresa, "CODCIDADE")).left(2);
    // For city code 3550308, March 2024 and note 123 the name is 35, 2403, the company's digits,
    // 56, 000000000000123 and "-nfse". A receipt uses the RPS number and "-rps" instead.
    const QString stem =
        uf + data.toString(QStringLiteral("yyMM")) + cnpj() + QStringLiteral("56") +
        QStringLiteral("%1").arg(nota ? d.GetNumNFSe() : d.GetNumRPS(), 15, 10, QLatin1Char('0')) +
        QLatin1Char('-') + (nota ? QStringLiteral("nfse") : QStringLiteral("rps"));
    const QDir p(pastaNFSe());
    const QString mes = data.toString(QStringLiteral("yyyyMM"));
    // PDFs lie directly in the base folder; only the XML files are split by month and kind.
    if (pdf)
        return QDir::toNativeSeparators(p.filePath(stem + QStringLiteral(".pdf")));
    // Two folder layouts are possible, 202403/NFSe/Notas and 202403/Notas. The first is returned
    // only if the file is there; otherwise the second is returned without a check, so the caller
    // cannot take the path as proof that the file exists.
    const QString sob =
        p.filePath(mes + QStringLiteral("/NFSe/") + sub + QLatin1Char('/') + stem + QStringLiteral(".xml"));
    if (QFileInfo::exists(sob))
        return QDir::toNativeSeparators(sob);
    return QDir::toNativeSeparators(
        p.filePath(mes + QLatin1Char('/') + sub + QLatin1Char('/') + stem + QStringLiteral(".xml")));
}

} // namespace talvex::services
