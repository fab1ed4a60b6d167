// TList: a doubly linked list of shared objects with link handles.
// Removal by handle is O(1); a walk survives the removal of the current element and of elements
// it has not reached yet, because a removed link keeps pointing at what followed it.
#pragma once

#include <cstddef>
#include <memory>
#include <vector>

template <class T>
class TList;

template <class T>
class TLink {
public:
    // Takes the link out of its list; a link no longer in a list is left alone.
    void Remove()
    {
        if (owner_) owner_->Unlink(this);
    }
    bool InList() const { return owner_ != nullptr; }
    bool InList(const TList<T>& list) const { return owner_ == &list; }
    const std::shared_ptr<T>& Value() const { return value_; }

private:
    friend class TList<T>;
    std::shared_ptr<T> value_;
    std::shared_ptr<TLink> next_;  // strong forward: a walker holding a removed link can still go on
    TLink* prev_ = nullptr;
    TList<T>* owner_ = nullptr;
};

template <class T>
using TLinkRef = std::shared_ptr<TLink<T>>;

template <class T>
class TList {
public:
    TList() = default;
    TList(const TList&) = delete;
    TList& operator=(const TList&) = delete;
    ~TList() { Clear(); }

    TLinkRef<T> AddLast(std::shared_ptr<T> value)
    {
        auto link = MakeLink(std::move(value));
        link->prev_ = tail_;
        if (tail_) tail_->next_ = link;
        else head_ = link;
        tail_ = link.get();
        ++count_;
        return link;
    }

    TLinkRef<T> AddFirst(std::shared_ptr<T> value)
    {
        auto link = MakeLink(std::move(value));
        link->next_ = head_;
        if (head_) head_->prev_ = link.get();
        else tail_ = link.get();
        head_ = link;
        ++count_;
        return link;
    }

    // Removes the first link holding this value; O(n). Prefer the link's own Remove.
    bool Remove(const T* value)
    {
        for (TLink<T>* l = head_.get(); l; l = l->next_.get()) {
            if (l->value_.get() == value) {
                Unlink(l);
                return true;
            }
        }
        return false;
    }

    void Clear()
    {
        // Iterative, so a long list does not unwind recursively through its strong forward links.
        while (head_) Unlink(head_.get());
    }

    std::size_t Count() const { return count_; }
    bool IsEmpty() const { return count_ == 0; }
    std::shared_ptr<T> First() const { return head_ ? head_->value_ : nullptr; }
    std::shared_ptr<T> Last() const { return tail_ ? tail_->value_ : nullptr; }
    TLinkRef<T> FirstLink() const { return head_; }
    TLinkRef<T> LastLink() const
    {
        if (!tail_) return nullptr;
        return tail_->prev_ ? tail_->prev_->next_ : head_;
    }

    // Calls fn(value) for each element, head to tail. The callback may remove any element, add
    // elements, or clear the list: removed elements not reached yet are skipped.
    template <class Fn>
    void ForEach(Fn&& fn) const
    {
        WalkLinks([&fn](const TLinkRef<T>& link) {
            std::shared_ptr<T> value = link->value_;  // the callback may drop the list's reference
            fn(value);
            return true;
        });
    }

    // As ForEach, but hands out each link (so the callback can remove the current element in O(1))
    // and stops early when fn returns false. Returns false when stopped early.
    template <class Fn>
    bool WalkLinks(Fn&& fn) const
    {
        TLinkRef<T> link = head_;
        while (link) {
            if (link->owner_ && !fn(link)) return false;
            TLinkRef<T> next = link->next_;
            while (next && !next->owner_) next = next->next_;
            link = std::move(next);
        }
        return true;
    }

    // A snapshot of the values in order (used where an index is needed).
    std::vector<std::shared_ptr<T>> ToVector() const
    {
        std::vector<std::shared_ptr<T>> out;
        out.reserve(count_);
        for (TLink<T>* l = head_.get(); l; l = l->next_.get()) out.push_back(l->value_);
        return out;
    }

private:
    friend class TLink<T>;

    TLinkRef<T> MakeLink(std::shared_ptr<T> value)
    {
        auto link = std::make_shared<TLink<T>>();
        link->value_ = std::move(value);
        link->owner_ = this;
        return link;
    }

    void Unlink(TLink<T>* link)
    {
        // Keep the link alive until it is fully unlinked: its only owner may be its predecessor.
        TLinkRef<T> keep = link->prev_ ? link->prev_->next_ : head_;
        TLinkRef<T> next = link->next_;
        if (link->prev_) link->prev_->next_ = next;
        else head_ = next;
        if (next) next->prev_ = link->prev_;
        else tail_ = link->prev_;
        link->prev_ = nullptr;
        link->owner_ = nullptr;
        link->value_.reset();
        --count_;
    }

    TLinkRef<T> head_;
    TLink<T>* tail_ = nullptr;
    std::size_t count_ = 0;
};
