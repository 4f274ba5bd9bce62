#pragma once

// What a web-service call needs of the MF-e integrator: named parameters, the component name, the method to
// run (prefixed "H" in homologation) and the reply lines of a hand-over. The client that talks to the
// integrator itself derives from this and implements Enviar.

#include <QString>
#include <QStringList>

class TRUVeIntegrador {
public:
    virtual ~TRUVeIntegrador() = default;

    // Parameters as "name=value" lines, in the order they were first set.
    class TParametros {
    public:
        QString Values(const QString& Nome) const;
        void SetValues(const QString& Nome, const QString& Valor);
        const QStringList& Linhas() const { return FLinhas; }
        int Count() const { return int(FLinhas.size()); }
        void Clear() { FLinhas.clear(); }

    private:
        QStringList FLinhas;
    };

    TParametros Parametros;
    QString NomeComponente;
    QStringList Respostas;

    // Empties the parameters.
    void Clear() { Parametros.Clear(); }
    void SetNomeMetodo(const QString& NomeMetodo, bool Homologacao);
    const QString& NomeMetodo() const { return FNomeMetodo; }

    // Runs the method with the parameters; the integrator's reply lines go to Respostas.
    virtual void Enviar() = 0;

private:
    QString FNomeMetodo;
};
