/*
 * Adapts the purchase's NF-e to the shared document operations: it names the table, loads the
 * document and its events, writes the permitted columns and passes answers to the window through
 * optional callbacks. Loading and querying are delegated to NFeCompra, which fills the same
 * component this class reads from. GravarColunas is the one place here that writes to the database
 * directly, in a transaction of its own.
 */
#include "fiscaltables/nfe_compra_operacoes.h"

#include "fiscal/nfe/configuracoes_nfe.h"
#include "fiscal/nfe/conversao_nfe.h"
#include "fiscal/nfe/evento_nfe.h"
#include "fiscal/nfe/nfe_component.h"
#include "fiscal/nfe/nfe_model.h"
#include "fiscal/nfe/notas_fiscais.h"
#include "fiscaltables/nfe_compra.h"
#include "platform/base/dialogs.h"
#include "platform/base/eruve_exception.h"
#include "platform/db/connection.h"

#include <QDir>
#include <QFileInfo>

namespace talvex::fiscal {

namespace {

// The event columns and the status columns the operations write; nothing else reaches the statement.
const QStringList kColunasGravaveis{QStringLiteral("IDLOTE_CCE"),     QStringLiteral("NSEQEVENTO_CCE"),
                                    QStringLiteral("XCORRECAO_CCE"),  QStringLiteral("XMOTIVO_CCE"),
                                    QStringLiteral("CSTAT_CCE"),      QStringLiteral("DHREGEVENTO_CCE"),
                                    QStringLiteral("STATUS_COD_ENV"), QStringLiteral("STATUS_NF_REC"),
                                    QStringLiteral("STATUS_NF"),      QStringLiteral("DATA_NF_RECTO")};

} // namespace

EstradaOperacoesCompra::EstradaOperacoesCompra(NFeCompra& dados, TDBConnection& conexao, TRUVeNFe& nfe)
    : m_dados(dados), m_con(conexao), m_nfe(nfe) {}

RUVeNFeConversao::TDFeModeloDF EstradaOperacoesCompra::ModeloDF() const {
    return RUVeNFeConversao::TDFeModeloDF::moNFe;
}

TabelaDocumentoNFe EstradaOperacoesCompra::Tabela() const {
    return {QStringLiteral("COMPRAS"), QStringLiteral("CODCOMPRA")};
}

// The two unnamed texts are not used. True means the document is loaded, even when comEvento was
// asked for and no event file was found or chosen. m_caminhoXML follows the last file settled on.
bool EstradaOperacoesCompra::CarregarXMLDocumento(const QString& chave, const QString&, const QString&,
                                                  bool comEvento) {
    m_caminhoXML.clear();
    if (!m_dados.CarregarXMLNFe(chave) || m_nfe.NotasFiscais().Count() == 0)
        return false;
    const NotaFiscal& nota = *m_nfe.NotasFiscais()[0];
    m_caminhoXML = nota.NomeArq();
    if (!comEvento)
        return true;

    // Emptied first, so events read for an earlier document do not mix with this one's.
    m_nfe.EventoNFe().Evento.Clear();
    const QString pasta = QDir(m_nfe.Configuracoes().Arquivos().PathSalvar()).filePath(m_dados.PastaMes());
    const QString nome = NFeCompra::SomenteNumeros(chave) + QStringLiteral("-NFeDFe.xml");
    // The query writes it beside the document, in the month folder of the document's emission.
    const QStringList candidatos{
        QDir(pasta).filePath(nome), QFileInfo(nota.NomeArq()).dir().filePath(nome),
        QDir(m_nfe.Configuracoes().Arquivos().GetPathNFe(nota.NFe().Ide.dEmi, nota.NFe().Emit.CNPJCPF,
                                                         nota.NFe().Emit.IE, nota.NFe().Ide.modelo))
            .filePath(nome)};
    // Until a file is found the path names the expected place, and it stays so when the operator
    // cancels the choice.
    m_caminhoXML = candidatos.first();
    for (const QString& c : candidatos)
        if (QFileInfo::exists(c)) {
            m_caminhoXML = c;
            m_nfe.EventoNFe().LerXML(c);
            return true;
        }
    QString escolhido;
    if (PromptForOpenFile(escolhido, QStringLiteral("Arquivos XML (*.XML)|*.XML|Todos os Arquivos (*.*)|*.*"),
                          pasta, QStringLiteral("XML"), QStringLiteral("Selecione o Evento"))) {
        m_nfe.EventoNFe().LerXML(escolhido);
        m_caminhoXML = escolhido;
    }
    return true;
}

// Column names cannot be bound as parameters and go into the statement as text, so each must be in
// kColunasGravaveis; one unknown name raises before anything is written. Values are bound.
void EstradaOperacoesCompra::GravarColunas(int codigo, const QVariantMap& colunas) {
    QStringList sets;
    QVariantMap p{{QStringLiteral("cod"), codigo}};
    for (auto it = colunas.begin(); it != colunas.end(); ++it) {
        if (!kColunasGravaveis.contains(it.key()))
            throw ERUVeException(QStringLiteral("Coluna %1 não pode ser gravada na compra.").arg(it.key()));
        // Numbered by position: CSTAT_CCE and XMOTIVO_CCE give "CSTAT_CCE" = :p0, "XMOTIVO_CCE" =
        // :p1. The p prefix keeps them apart from :cod.
        const QString parametro = QStringLiteral("p%1").arg(sets.size());
        sets << QStringLiteral(R"("%1" = :%2)").arg(it.key(), parametro);
        p.insert(parametro, it.value());
    }
    if (sets.isEmpty())
        return;
    try {
        // Exactly one row must change. An unknown purchase updates none, and the exception raised
        // inside the try takes the rollback path like a database error.
        if (m_con.ExecSQL(
                QStringLiteral(R"(update "COMPRAS" set %1 where "CODCOMPRA" = :cod)").arg(sets.join(u", ")),
                p) != 1)
            throw ERUVeException(QStringLiteral("Compra %1 não encontrada.").arg(codigo));
        m_con.Commit();
    } catch (...) {
        m_con.Rollback();
        throw;
    }
}

void EstradaOperacoesCompra::Consultar(const QList<int>& codigos) {
    // The window works on one purchase; its query finds the purchase by the key and applies the effects.
    if (codigos.isEmpty())
        return;
    // The answer is already committed when the callback gets it, so a failure while showing it
    // does not undo the record.
    const RespostaNFe r = m_dados.Consultar();
    if (AoConsultar)
        AoConsultar(r);
}

// False tells the caller that no handler was set and nothing was shown.
bool EstradaOperacoesCompra::MostrarResposta(const QString& retWS, const QString& retornoWS) {
    if (!AoMostrarResposta)
        return false;
    AoMostrarResposta(retWS, retornoWS);
    return true;
}

// Every option set here is given outright, so these choices do not depend on the defaults of
// OpcoesOperacoesNFe.
OpcoesOperacoesNFe OpcoesOperacoesCompra() {
    OpcoesOperacoesNFe o;
    o.inutilizacaoCompleta = true;
    o.mensagensDoLote = true;
    o.mostrarCaminhoPDF = false;
    o.perguntarEventoManual = false;
    o.emailComEvento = true;
    o.motivoDoCancelamentoNaColunaMotivo = false;
    return o;
}

} // namespace talvex::fiscal
