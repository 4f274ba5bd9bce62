#pragma once

// Text-based XML writer and reader of the older layouts: tags and fields are appended to a string, groups and
// fields are cut out of the text by tag name.

#include "platform/xml/tipo_campo.h"

#include <QStringList>
#include <QVariant>

class QIODevice;

namespace talvex::dfe {
struct Campo;
struct Formatado;
} // namespace talvex::dfe

enum class TDFeFormatoGravacao { fgXML, fgTXT };

class TGeradorOpcoes {
public:
    QChar DecimalChar = QLatin1Char('.');
    bool SomenteValidar = false;
    bool IdentarXML = false;
    bool RetirarEspacos = true;
    bool RetirarAcentos = true;
    int TamanhoIdentacao = 3;
    bool SuprimirDecimais = false;
    bool TagVaziaNoFormatoResumido = true;
    QString FormatoAlerta = QStringLiteral("TAG:%TAGNIVEL% ID:%ID%/%TAG%(%DESCRICAO%) - %MSG%.");
    QString QuebraLinha;

private:
    friend class TGerador;
    int FNivelIdentacao = 0;
};

class TGerador {
public:
    QString ArquivoFormatoXML;
    QString ArquivoFormatoTXT;
    QStringList LayoutArquivoTXT;
    QStringList ListaDeAlertas;
    QString Prefixo;
    // Tag prefixes, each between vertical bars.
    QString FIgnorarTagNivel;
    QString FIgnorarTagIdentacao;

    TGeradorOpcoes& Opcoes() { return FOpcoes; }
    const QString& IDNivel() const { return FIDNivel; }
    const QString& TagNivel() const { return FTagNivel; }

    void wGrupo(const QString& TAG, const QString& ID = QString(), bool Identar = true);
    void wCampo(TRUVeTipoCampo Tipo, const QString& ID, const QString& TAG, int min, int max, int ocorrencias,
                const QVariant& valor, const QString& Descricao = QString(), bool ParseTextoXML = true,
                const QString& Atributo = QString());
    // The same for a row of a field table: its id and description are made into text only for an alert.
    void wCampo(const talvex::dfe::Campo& c, int ocorrencias, const QVariant& valor);
    void wCampoCNPJCPF(const QString& ID1, const QString& ID2, const QString& CNPJCPF,
                       bool obrigatorio = true, bool PreencheZeros = true);
    void wCampoCNPJ(const QString& ID, const QString& CNPJ, int cPais = 1058, bool obrigatorio = true);
    void wCampoCPF(const QString& ID, const QString& CPF, int cPais = 1058, bool obrigatorio = true);
    void wAlerta(const QString& ID, const QString& TAG, const QString& Descricao, const QString& Alerta);
    void wTexto(const QString& Texto) { ArquivoFormatoXML += Texto; }
    bool SalvarArquivo(const QString& CaminhoArquivo,
                       TDFeFormatoGravacao FormatoGravacao = TDFeFormatoGravacao::fgXML);

    void gtNivel(const QString& ID);
    void gtCampo(const QString& Tag, const QString& ConteudoProcessado);
    void gtAjustarRegistros(const QString& ID);

private:
    QString indentacao() const;
    // The element of a formatted field, the name appended in pieces (no temporary text per field).
    template <class Tag>
    void escreverElemento(const Tag& tag, const QString& atributo, const talvex::dfe::Formatado& f,
                          int ocorrencias, bool ParseTextoXML);
    TGeradorOpcoes FOpcoes;
    QString FIgnorarNivelVisto, FIgnorarIdentacaoVisto;
    QStringList FIgnorarNivelEntradas, FIgnorarIdentacaoEntradas;
    QString FTagNivel;
    QString FIDNivel;
};

class TLeitor {
public:
    TLeitor();

    QString Arquivo;
    QString Grupo;
    bool FloatIsIntString = false;

    bool CarregarArquivo(const QString& CaminhoArquivo);
    bool CarregarArquivo(QIODevice& Stream);
    QString rExtrai(int nivel, const QString& TagInicio, const QString& TagFim = QString(), int item = 1);
    // Typed as ObterConteudoTag; raises for kinds it does not read.
    QVariant rCampo(TRUVeTipoCampo Tipo, const QString& TAG, const QString& TAGparada = QString());
    QString rCampoCNPJCPF(const QString& TAGparada = QString());
    QVariant rAtributo(const QString& Atributo, const QString& Tag = QString());
    // 1-based position of the last occurrence; 0 when none.
    static int PosLast(const QString& SubStr, const QString& S);
    void GroupStore();
    void GroupRestore(bool ARemoveLast = true);

private:
    QStringList FNivel;
    QStringList FGroup;
};

// Character references of field texts: numeric ones and the usual named ones; unknown ones stay as written.
QString DecodificarEntidades(const QString& Texto);
