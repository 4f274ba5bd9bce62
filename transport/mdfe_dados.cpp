/*
 * Holds one manifest as a header row with its detail rows, and fills both by hand entry or from
 * NF-e and CT-e files. The constructor ties each detail query to the header by CODMDFE and only
 * then opens the last manifest. An imported file is first told apart by its root element; an NF-e
 * is then read after the header is checked, while a CT-e writes its own data into the header
 * before that check. Both end in a new document row and a higher count in the shared result. The
 * overrides supply the manifest's own rules to the steps of DadosDFe.
 */
#include "transport/mdfe_dados.h"

#include "fiscal/cte/cte_classes.h"
#include "fiscal/cte/cte_normal.h"
#include "fiscal/cte/cte_proc.h"
#include "fiscal/nfe/nfe_model.h"
#include "fiscal/nfe/nfe_proc.h"
#include "platform/db/connection.h"
#include "platform/db/datasource.h"
#include "platform/db/query.h"
#include "transport/cadastro_transporte.h"
#include "transport/dao_mdfe.h"
#include "transport/transport_exceptions.h"
#include "transport/transporte_util.h"

#include <QDateTime>
#include <QFile>
#include <QXmlStreamReader>

namespace talvex::transport {

bool ChaveDeNFe(const QString& chave) {
    // mid counts from 0, so this takes the 21st and 22nd digits once punctuation is gone. A key
    // that is empty or too short gives false and so counts as a CT-e.
    return SomenteNumeros(chave).mid(20, 2) == QLatin1String("55");
}

bool ManifestoEncerradoOuAutorizado(const QString& statusRet) {
    // MdfeEmissao::montar passes this function as its test before building a manifest, so a code
    // added here also blocks generating and sending.
    const QString c = CodigoStatus(statusRet);
    return c == QLatin1String("100") || c == QLatin1String("101") || c == QLatin1String("132");
}

namespace {

// What a file to import holds, told by its root element; the key in the file's name decides only for a
// file that does not read as XML (its reader then names the fault).
enum class TipoArquivo { NFe, CTe, Outro };

// raiz is filled only when a root element was found. Outro is returned only after that, so the
// caller's warning has a name to show.
TipoArquivo tipoArquivo(const QString& caminho, QString& raiz) {
    QFile f(caminho);
    if (f.open(QIODevice::ReadOnly)) {
        QXmlStreamReader xml(&f);
        // Stops at the first element, so a fault further down is left to the document's reader. A
        // syntax error also makes atEnd true, which ends the loop with no element and leads to the
        // file name below.
        while (!xml.atEnd() && !xml.isStartElement())
            xml.readNext();
        if (xml.isStartElement()) {
            // name() leaves out any namespace prefix, so a prefixed root is recognised too.
            raiz = xml.name().toString();
            if (raiz == QLatin1String("nfeProc") || raiz == QLatin1String("NFe"))
                return TipoArquivo::NFe;
            if (raiz == QLatin1String("cteProc") || raiz == QLatin1String("CTe"))
                return TipoArquivo::CTe;
            return TipoArquivo::Outro;
        }
    }
    // Takes the digits of the whole path and keeps the last 44, so digits in folder names drop
    // off: a folder 2024 before a 44-digit key gives 48 digits, and the first four go. A name
    // without a key falls to NFe.
    return SomenteNumeros(caminho).right(44).mid(20, 2) == QLatin1String("57") ? TipoArquivo::CTe
                                                                               : TipoArquivo::NFe;
}

} // namespace

MdfeDados::MdfeDados(TDBConnection& conexao, const TDataSet& empresa, const QString& usuario)
    // The payee list: the columns the payment group sends, never the person's secret ones.
    : DadosDFe(kFamiliaMDFe, conexao, empresa, usuario, std::make_unique<TModeloDAOMDFE>(conexao),
               QStringLiteral(R"(select "CODCLI", "RAZAOSOC", "CPF" from "CADCLI" order by "RAZAOSOC")")) {
    // The unique_ptr members own the queries and data sources; the public DS pointers own nothing
    // and last only as long as this object.
    NovaConsulta(conexao, m_reboques, m_dsReboques, DSReboques, false);
    NovaConsulta(conexao, m_percurso, m_dsPercurso, DSPercurso, false);
    NovaConsulta(conexao, m_componentes, m_dsComponentes, DSComponentes, false);
    NovaConsulta(conexao, m_parcelas, m_dsParcelas, DSParcelas, false);

    // The two state columns are not named alike (desc_uf_carrega, desc_uf_descarregamento), so one
    // cannot be derived from the other.
    cidadeDoCabecalho("desc_mun_carrega", "desc_uf_carrega", "C_MUN_CARREGA");
    cidadeDoCabecalho("desc_mun_descarrega", "desc_uf_descarregamento", "C_MUN_DESCARREGA");

    // Each detail names its table, its own key and CODMDFE, the column that ties it to the header.
    detalhe(*m_reboques, "MDFE_REBOQUES", "CODREBOQUE", "CODMDFE", "PLACA_REBOQUE");
    detalhe(*m_percurso, "MDFE_PERCURSO", "CODMDFE_PERCURSO", "CODMDFE", "CODMDFE_PERCURSO");
    detalhe(*m_componentes, "MDFE_COMPONENTES", "ID_COMPONENTE", "CODMDFE", "DESCRICAO");
    detalhe(*m_parcelas, "MDFE_PARCELAS", "ID_PARCELA", "CODMDFE", "PARCELA");
    // The state is tidied just before the row is stored, so " sp " is saved as "SP".
    m_percurso->BeforePost = [](TDataSet& d) {
        TField& uf = d.FieldByName(QStringLiteral("UFPER"));
        uf.SetAsString(uf.AsString().trimmed().toUpper());
    };
    veiculoDaLinha(*m_reboques, "CODVEICULO_REBOQUE");
    // Comes last, so the links and handlers above are in place when the first rows arrive.
    abrirUltimo();
}

MdfeDados::~MdfeDados() = default;

TModeloDAOMDFE& MdfeDados::DAO() const {
    // Holds because the constructor gives the base a TModeloDAOMDFE.
    return static_cast<TModeloDAOMDFE&>(DAODFe());
}

// ---- header ------------------------------------------------------------------------------------------

void MdfeDados::novoCabecalho(TDBQuery& h) {
    // Today's date at midnight: the column carries no time of day.
    h.FieldByName(QStringLiteral("DATA")).SetAsDateTime(QDateTime(QDate::currentDate(), QTime(0, 0)));
}

QStringList MdfeDados::ValidarCabecalho() const {
    static const struct {
        const char* coluna;
        const char* mensagem;
    } obrigatorios[] = {{"C_MUN_CARREGA", "Informe o Cidade de Carregamento!"},
                        {"C_MUN_DESCARREGA", "Informe o Cidade de Descarregamento!"},
                        {"CODVEICULO_PRINCIPAL", "Informe a Placa Veículo Principal!"},
                        {"CODCONDUTOR", "Informe o Condutor!"}};
    // Gathers a message for each missing field instead of stopping at the first. An empty list
    // means complete, and it is also the answer for a header that is not open.
    QStringList linhas;
    const TDBQuery& h = *m_cabecalho;
    if (!h.Active())
        return linhas;
    for (const auto& o : obrigatorios) {
        const TField& f = h.FieldByName(QString::fromLatin1(o.coluna));
        // Zero counts as missing just like null, so a city code of 0 that importarCTe copied from
        // a file is still reported.
        if (f.IsNull() || f.AsInteger() <= 0)
            linhas << QString::fromUtf8(o.mensagem);
    }
    return linhas;
}

void MdfeDados::conferirCabecalho() const {
    // The exception carries the column's name beside the message, so its handler can tell which
    // field is at fault.
    if (m_cabecalho->FieldByName(QStringLiteral("DATA")).IsNull())
        throw ERegistroInvalido(QStringLiteral("Informe a Data de Emissão!"), QStringLiteral("DATA"));
}

QString MdfeDados::emitente() const {
    return SomenteNumeros(m_empresa.FieldByName(QStringLiteral("CPF")).AsString());
}

int MdfeDados::codigoAposCancelar(int cod) {
    return cod;
}

// ---- documents ---------------------------------------------------------------------------------------

void MdfeDados::prepararParaDocumentos() {
    prepararCabecalho(QStringLiteral("Clique em Incluir ou Alterar antes de adicionar documentos."));
}

void MdfeDados::IncluirDocumento() {
    prepararParaDocumentos();
    // The row is only begun here; its fields are still to be filled and posted.
    m_documentos->Append();
}

void MdfeDados::RecalcularTotais() {
    // The DAO receives the header row itself to work on, so outside an edit nothing is
    // recalculated.
    if (Editando())
        m_dao->AtualizarTotalizadores(CodMDFe(), *m_cabecalho);
}

void MdfeDados::totaisDosDocumentos() {
    RecalcularTotais();
}

void MdfeDados::vendaAdicionada(double peso, double total) {
    TField& q = m_cabecalho->FieldByName(QStringLiteral("Q_CARGA"));
    TField& v = m_cabecalho->FieldByName(QStringLiteral("V_CARGA"));
    // Adds the sale to what the header already holds instead of summing the documents again: 1000
    // in Q_CARGA and a sale of 250 give 1250.
    q.SetAsFloat(q.AsFloat() + peso);
    v.SetAsFloat(v.AsFloat() + total);
}

void MdfeDados::importarNFe(const QString& arquivo, ResultadoImportacao& r) {
    TNFe nota;
    if (!LerNFeParaImportar(arquivo, m_empresa, nota, r))
        return;
    const QString chave = ChaveDaNFe(nota);
    double peso = 0;
    // The note's weight is the sum of the gross weights of its volumes: 120.5 and 79.5 give 200. A
    // volume whose weight is empty adds 0.
    for (int i = 0; i < nota.Transp.Vol.Count(); ++i)
        peso += nota.Transp.Vol[i]->pesoB.toDouble();
    novoDocumento(nota.Ide.nNF, chave, nota.Total.ICMSTot.vNF.toDouble(), peso, {});
    // Counted last, so a row that failed with an exception is not reported as imported.
    ++r.Importados;
}

void MdfeDados::importarCTe(const QString& arquivo, ResultadoImportacao& r) {
    RUVeCTe::TCTe cte;
    if (!LerCTeParaImportar(arquivo, cte, r))
        return;
    // These fields are overwritten by each CT-e read, so after several files the header shows the
    // last one's payer, product and cities.
    TDBQuery& h = *m_cabecalho;
    h.FieldByName(QStringLiteral("CNPJ_CONTRATANTE")).SetAsString(cte.rem->CNPJCPF);
    // Cut to 60 characters before it goes into the column.
    h.FieldByName(QStringLiteral("PRODUTO_PREDOMINANTE"))
        .SetAsString(cte.infCTeNorm->infCarga->proPred.left(60));
    h.FieldByName(QStringLiteral("CEP_CARREGA")).SetAsInteger(cte.rem->enderReme->CEP);
    // The unloading postcode is the receiver's, or the addressee's when the receiver has none: 0
    // and 88010000 give 88010000.
    const int cepReceb = cte.receb->enderReceb->CEP;
    h.FieldByName(QStringLiteral("CEP_DESCARREGA"))
        .SetAsInteger(cepReceb != 0 ? cepReceb : cte.dest->enderDest->CEP);
    h.FieldByName(QStringLiteral("C_MUN_CARREGA")).SetAsInteger(cte.ide->cMunIni);
    h.FieldByName(QStringLiteral("C_MUN_DESCARREGA")).SetAsInteger(cte.ide->cMunFim);
    // Checked only now, because the cities written above may be just what the header lacked. The
    // false marks this case; the NF-e path passes true.
    if (!cabecalhoParaImportar(arquivo, r, false).has_value())
        return;
    const double peso = PesoDoCTe(cte);
    const QString chave = ChaveDoCTe(cte);
    novoDocumento(cte.ide->nCT, chave, cte.infCTeNorm->infCarga->vCarga.toDouble(), peso, {});
    ++r.Importados;
}

void MdfeDados::importarArquivo(const QString& arquivo, ResultadoImportacao& r) {
    QString raiz;
    const TipoArquivo tipo = tipoArquivo(arquivo, raiz);
    if (tipo == TipoArquivo::Outro) {
        // A foreign file leaves a warning and returns without an exception, so it does not by
        // itself end an import of several files.
        r.Avisos << QStringLiteral("%1: não é uma NFe nem um CTe (o XML traz <%2>); selecione os XML das "
                                   "notas e conhecimentos da carga.")
                        .arg(NomeArquivo(arquivo), raiz);
        return;
    }
    if (tipo == TipoArquivo::CTe) {
        importarCTe(arquivo, r);
        return;
    }
    // An NF-e needs the header complete before its row (a CT-e fills the header's cities first).
    if (cabecalhoParaImportar(arquivo, r, true).has_value())
        importarNFe(arquivo, r);
}

void MdfeDados::DefinirReboque(const QString& placa) {
    definirPlaca(*m_reboques, placa, "CODVEICULO_REBOQUE", "PLACA_REBOQUE");
}

} // namespace talvex::transport
